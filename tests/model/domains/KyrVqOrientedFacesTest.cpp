// The oriented faces of a shell: storage growth, positions and their errors, the links or locks
// held on the faces, replacement with the sides of the engine faces, owner changes and
// isolation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestModel.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVq_FREEZE.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::Make;

// Checks how a shell's list of oriented faces stores its entries and what it holds on each face.
// The fixture makes faces and shells in one factory; a test then drives either a free-standing
// list, which locks its faces, or one owned by a shell, which links them, and reads the effect
// back through positions, orientations and reference counts. Some refusals are answered with -1
// and a counted null report, others are exceptions whose code CodeOf returns. Size tells two empty
// states apart: 0 after the last removal, -1 after a clear or an isolation.
class KyrVqOrientedFacesTest : public ::testing::Test {
 protected:
  // The count of null reports is shared by all tests in the process, so it must restart at zero
  // for the exact counts expected below.
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrVqFace* NewFace() { return static_cast<KyrVqFace*>(Make(factory_, &KyrVqFace::CreationOrx)); }
  KyrVqShell* NewShell() { return Make(factory_, &KyrVqShell::CreationOrx)->CastToShell(); }
  std::vector<KyrVqFace*> NewFaces(int count) {
    std::vector<KyrVqFace*> faces;
    for (int i = 0; i < count; ++i) faces.push_back(NewFace());
    return faces;
  }
  /// The faces of `list` in order.
  static std::vector<KyrVqFace*> FacesOf(const KyrVqOrientedFaces& list) {
    // A cleared list has size -1, so the loop does not run and the result is an empty vector.
    std::vector<KyrVqFace*> faces;
    for (int i = 0; i < list.Size(); ++i) faces.push_back(list[i]);
    return faces;
  }

  // Being a fixture member, the factory outlives the lists local to a test body, whose destructors
  // still release faces made by it.
  KyrGeoFactory factory_;
};

TEST_F(KyrVqOrientedFacesTest, TwentyFirstFace_MovesToAHeapBlockOfForty) {
  KyrVqOrientedFaces list;
  const std::vector<KyrVqFace*> faces = NewFaces(21);
  // Add answers the new count, not the position: the face stored at position 0 gives 1.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list.Add(faces[i], i % 3 == 0 ? -1 : 1), i + 1);
  EXPECT_EQ(list.GetCapacity(), 20);
  EXPECT_EQ(list.GetDynamicMemoryBytes(), 0);
  EXPECT_EQ(list.Add(faces[20], -1), 21);
  EXPECT_EQ(list.GetCapacity(), 40);
  // 360 bytes for 40 slots is 9 bytes a slot, which fits an eight-byte pointer and a one-byte
  // orientation. The figure covers the whole capacity, not just the 21 slots in use.
  EXPECT_EQ(list.GetDynamicMemoryBytes(), 360);
  EXPECT_EQ(list.GetEstimatedMemoryBytes(), list.GetStaticMemoryBytes() + 360);
  for (int i = 0; i < 21; ++i) {
    KyrVqFace* face = nullptr;
    short orientation = 0;
    list.Access(i, face, orientation);
    EXPECT_EQ(face, faces[i]) << i;
    // Position 20 needs its own case: it was added apart from the loop with -1, while 20 % 3 is 2
    // and the pattern alone would give 1.
    EXPECT_EQ(orientation, (i % 3 == 0 || i == 20) ? -1 : 1) << i;
  }
  // An explicit request sets the capacity to exactly 100 rather than doubling 40 to 80, and the
  // entries must survive the move.
  list.QuickAddWith(100);
  EXPECT_EQ(list.GetCapacity(), 100);
  EXPECT_EQ(list[20], faces[20]);
}

TEST_F(KyrVqOrientedFacesTest, Add_PositionsAndTheirErrors) {
  KyrVqOrientedFaces list;
  const std::vector<KyrVqFace*> f = NewFaces(4);
  EXPECT_EQ(list.Add(f[0], 1), 1);
  EXPECT_EQ(list.Add(f[1], 1, 1), 2);   // at the count: appends
  EXPECT_EQ(list.Add(f[2], -1, 0), 3);  // at 0: shifts everything
  EXPECT_EQ(FacesOf(list), (std::vector<KyrVqFace*>{f[2], f[0], f[1]}));
  short orientation = 0;
  EXPECT_EQ(list.Locate(f[2], orientation), 0);
  EXPECT_EQ(orientation, -1);
  // With three faces held, 3 is the highest position that Add takes, since it appends there; 4
  // would leave a gap. A bad position and a bad orientation share one code, whereas reading out of
  // range below has its own.
  EXPECT_EQ(CodeOf([&] { list.Add(f[3], 1, 4); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.Add(f[3], 1, -2); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.Add(f[3], 2); }), 0x20009);
  EXPECT_EQ(list.Add(nullptr, 1), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  // Neither the three exceptions nor the null face changed the list.
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list.Locate(f[3], orientation), -1);
  EXPECT_EQ(CodeOf([&] { (void)list[3]; }), 0x2000f);
  EXPECT_EQ(CodeOf([&] { (void)list[-1]; }), 0x2000f);
}

// A free-standing list is a snapshot of faces that someone else uses too: each face here carries
// one more reference, standing for its shell.
TEST_F(KyrVqOrientedFacesTest, UnownedList_LocksEachFaceUntilCleared) {
  const std::vector<KyrVqFace*> f = NewFaces(2);
  // Without this extra reference, the last lock given back at the end of the block would remove
  // the faces, and the counts read afterwards would touch dead objects.
  for (KyrVqFace* face : f) face->AddRef();
  const unsigned long before = f[0]->GetRefCount();
  {
    KyrVqOrientedFaces list;
    list.Add(f[0], 1);
    list.Add(f[1], -1);
    EXPECT_EQ(f[0]->GetRefCount(), before + 1);
    KyrVqOrientedFaces copy(list);
    EXPECT_EQ(copy.GetOwner(), nullptr);
    EXPECT_EQ(FacesOf(copy), FacesOf(list));
    EXPECT_EQ(f[0]->GetRefCount(), before + 2);
    list.Clear();
    EXPECT_EQ(list.Size(), -1);
    // A second Clear must not release again: the one extra reference still counted below belongs
    // to the copy, which holds its own locks.
    list.Clear();
    EXPECT_EQ(list.Size(), -1);
    EXPECT_EQ(f[0]->GetRefCount(), before + 1);
  }
  EXPECT_EQ(f[0]->GetRefCount(), before);
  EXPECT_EQ(f[1]->GetRefCount(), before);
  for (KyrVqFace* face : f) face->Release();

  // A list that never held a face also goes to -1 when cleared, so -1 does not mean that faces
  // were released.
  KyrVqOrientedFaces empty;
  empty.Clear();
  EXPECT_EQ(empty.Size(), -1);
}

// The last lock of a free-standing list on a face used by nobody else removes the face from its
// factory.
TEST_F(KyrVqOrientedFacesTest, Assignment_ClearsThenAppendsTheSource) {
  const std::vector<KyrVqFace*> f = NewFaces(3);
  // The tag is read now because the assignment drops the only lock on this face; afterwards the
  // pointer is dead and only the tag can be looked up.
  const int tag2 = f[2]->GetTag();
  KyrVqOrientedFaces source;
  source.Add(f[0], 1);
  source.Add(f[1], -1);
  KyrVqOrientedFaces target;
  target.Add(f[2], 1);
  target = source;
  EXPECT_EQ(FacesOf(target), (std::vector<KyrVqFace*>{f[0], f[1]}));
  short orientation = 0;
  target.Locate(f[1], orientation);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(factory_.FindObjectFromTag(tag2), nullptr);
  EXPECT_EQ(factory_.FindObjectFromTag(f[0]->GetTag()), f[0]);
}

TEST_F(KyrVqOrientedFacesTest, Copy_RefusesAStoredOrientationOtherThanOne) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* face = NewFace();
  KyrVqFace* other = NewFace();
  KyrVqOrientedFaces list;
  list.SetOwner(shell);
  list.Add(face, 1);
  // An orientation other than 1 or -1 is not refused here but stored as 2, so 5 reads back as 2.
  // This is how the test gets an entry that the copy and AccessSubd must refuse.
  EXPECT_EQ(list.SimpleReplaceByIndex(0, other, 5, 0), 1);
  short orientation = 0;
  EXPECT_EQ(list.Locate(other, orientation), 0);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(CodeOf([&] { KyrVqOrientedFaces copy(list); }), 0x20009);
  KyrSubdBoundingFace* occurrence = nullptr;
  // Starts as true so that the 0 found after the exception shows that AccessSubd writes this
  // output before it refuses the orientation.
  KyrSubdBoolean engineOrientation = KyrSubdBooleanTrue;
  EXPECT_EQ(CodeOf([&] { list.AccessSubd(0, occurrence, engineOrientation); }), 0x20009);
  EXPECT_EQ(engineOrientation, 0);
  EXPECT_EQ(list.SimpleReplaceByIndex(0, face, 1, 0), 1);
  // The face is already at this position, so the answer is 0, although another orientation is
  // asked for.
  EXPECT_EQ(list.SimpleReplaceByIndex(0, face, -1, 0), 0);
}

TEST_F(KyrVqOrientedFacesTest, RemoveErrors_NotHeldOrNoOwnerOrOutOfRange) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(3);
  KyrVqOrientedFaces unowned;
  unowned.Add(f[0], 1);
  EXPECT_EQ(CodeOf([&] { unowned.RemoveByIndex(0, 0); }), 0x20009);
  // Without an owner the two removals fail differently: by index with an exception, by face with
  // -1 and a null report.
  EXPECT_EQ(unowned.Remove(f[0], 0), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  KyrVqOrientedFaces list;
  list.SetOwner(shell);
  list.Add(f[0], 1);
  list.Add(f[1], -1);
  EXPECT_EQ(CodeOf([&] { list.Remove(f[2], 0); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.RemoveByIndex(2, 0); }), 0x2000f);
  EXPECT_EQ(list.Remove(f[0], 0), 0);
  // The second face is now found at position 0, because removing the first one closed the gap.
  EXPECT_EQ(list.RemoveByIndex(0, 0), f[1]);
  EXPECT_EQ(list.Size(), 0);
}

TEST_F(KyrVqOrientedFacesTest, RemoveFromFactory_OnlyForTheLastUse) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(2);
  KyrVqOrientedFaces list;
  list.SetOwner(shell);
  list.Add(f[0], 1);
  list.Add(f[1], 1);
  f[1]->AddRef();  // another use of the second face
  const int tag0 = f[0]->GetTag();
  const int tag1 = f[1]->GetTag();
  // The second argument 1 asks for the face to leave the factory too. That happens to the first
  // face, which has no other user, but not to the second, which the extra reference keeps.
  EXPECT_EQ(list.Remove(f[0], 1), 0);
  EXPECT_EQ(list.Remove(f[1], 1), 0);
  EXPECT_EQ(factory_.FindObjectFromTag(tag0), nullptr);
  EXPECT_EQ(factory_.FindObjectFromTag(tag1), f[1]);
  EXPECT_FALSE(f[1]->IsBeingRemoved());
  f[1]->Release();
}

TEST_F(KyrVqOrientedFacesTest, Replace_ReturnCodesAndOrientations) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(4);
  // The shell only hands out its list as const; the cast lets the test change the list that the
  // shell itself reads, which the downward links below depend on.
  KyrVqOrientedFaces& list = const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFaces());
  list.Add(f[0], 1);
  list.Add(f[1], -1);
  EXPECT_EQ(list.Replace(f[0], f[0], 2), 0);
  EXPECT_EQ(list.Replace(f[0], f[0], 7), 0);  // any other value stands for 2
  // Naming an orientation for a face replaced by itself is refused even when, as here, it equals
  // the stored one.
  EXPECT_EQ(CodeOf([&] { list.Replace(f[0], f[0], 1); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.Replace(f[3], f[2], 1); }), 0x20009);
  EXPECT_EQ(list.Replace(nullptr, f[2], 1), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  EXPECT_EQ(list.Replace(f[1], f[2], 2), 1);   // keeps -1
  EXPECT_EQ(list.Replace(f[0], f[3], -1), 1);  // +1 becomes -1
  EXPECT_EQ(FacesOf(list), (std::vector<KyrVqFace*>{f[3], f[2]}));
  for (int i = 0; i < 2; ++i) {
    KyrVqTopology* lower = nullptr;
    KyrVqLinkType link;
    shell->GetDownwardLink(i, lower, link);
    // Both entries end at -1, one by keeping its orientation and one by changing it, so both links
    // carry the value that LinkTypeOf gives for -1.
    EXPECT_EQ(link.Value(), 0xFF2u) << i;
  }
}

// Without an upward context the side that the shell held on the old engine face passes to the
// new one, on the side of the new orientation.
TEST_F(KyrVqOrientedFacesTest, Replace_WithoutContextCarriesTheShellSide) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(4);
  KyrVqOrientedFaces& list = const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFaces());
  list.Add(f[0], 1);
  list.Add(f[1], 1);
  // Orientation 1 goes with the left side and -1 with the right, so the shell held on the left of
  // the old face must turn up on the right of the new one.
  f[0]->GetSubdFace()->SetLeftShell(shell);
  EXPECT_EQ(list.Replace(f[0], f[2], -1), 1);
  EXPECT_EQ(f[2]->GetSubdFace()->GetRightShell(), shell);
  EXPECT_EQ(f[2]->GetSubdFace()->GetLeftShell(), nullptr);
  // No side held on the old face: none given to the new one.
  EXPECT_EQ(list.Replace(f[1], f[3], 1), 1);
  EXPECT_EQ(f[3]->GetSubdFace()->GetLeftShell(), nullptr);
}

// A side to carry over onto a dead engine face is refused before anything changes.
TEST_F(KyrVqOrientedFacesTest, Replace_WithoutContextOntoADeadEngineFaceChangesNothing) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(2);
  KyrVqOrientedFaces& list = const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFaces());
  list.Add(f[0], 1);
  // Gives Replace a side to carry over, which is the condition for the refusal tested here.
  f[0]->GetSubdFace()->SetLeftShell(shell);
  const unsigned long before = f[1]->GetRefCount();
  f[1]->GetSubdFace()->SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(list.Replace(f[0], f[1], 1), -1);
  // The mark is lifted at once so that the rest of the test and the teardown meet a live engine
  // face again.
  f[1]->GetSubdFace()->SetCollectorMark(KyrSubdOccurence::kLiveMark);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(FacesOf(list), (std::vector<KyrVqFace*>{f[0]}));
  EXPECT_EQ(f[1]->GetRefCount(), before);
}

TEST_F(KyrVqOrientedFacesTest, ReplaceByIndex_TakesTheNewOrientation) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(2);
  KyrVqOrientedFaces& list = const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFaces());
  list.Add(f[0], 1);
  const unsigned long before = f[1]->GetRefCount();
  EXPECT_EQ(CodeOf([&] { list.ReplaceByIndex(0, f[1], 0, 0); }), 0x20009);
  EXPECT_EQ(CodeOf([&] { list.ReplaceByIndex(1, f[1], 1, 0); }), 0x2000f);
  EXPECT_EQ(list.ReplaceByIndex(0, f[1], -1, 0), 1);
  short orientation = 0;
  EXPECT_EQ(list.Locate(f[1], orientation), 0);
  EXPECT_EQ(orientation, -1);
  // One more reference in total: the two refused calls before the successful one left none behind.
  EXPECT_EQ(f[1]->GetRefCount(), before + 1);
}

TEST_F(KyrVqOrientedFacesTest, FrozenOwner_RefusesReplaceAndInversion) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(2);
  KyrVqOrientedFaces& list = const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFaces());
  list.Add(f[0], 1);
  shell->SetStateBits(KyrOrxObject::kFrozen1);
  // Answers the first parameter of the frozen-object error, an empty string if it has none, or
  // "none" if the change went through. Any other exception escapes and fails the test.
  const auto refusal = [](const std::function<void()>& change) -> std::string {
    try {
      change();
    } catch (const KyrOrxFrozenObjectError& e) {
      return e.GetParameters().empty() ? "" : e.GetParameters()[0];
    }
    return "none";
  };
  EXPECT_EQ(refusal([&] { list.Replace(f[0], f[1], 1); }), "KyrVqOrientedFaces::Replace");
  // Inversion and the simple replacement report the name of Replace rather than their own.
  EXPECT_EQ(refusal([&] { list.InvertOrientation(0); }), "KyrVqOrientedFaces::Replace");
  EXPECT_EQ(refusal([&] { list.SimpleReplaceByIndex(0, f[1], 1, 1); }),
            "KyrVqOrientedFaces::Replace");
  EXPECT_EQ(list[0], f[0]);
  shell->ClearStateBits(KyrOrxObject::kFrozen1);
}

TEST_F(KyrVqOrientedFacesTest, InvertOrientation_NegatesOnlyTheStoredByte) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* face = NewFace();
  KyrVqOrientedFaces unowned;
  unowned.Add(face, 1);
  EXPECT_EQ(CodeOf([&] { unowned.InvertOrientation(0); }), 0x20009);
  const KyrVqOrientedFaces& list = shell->GetOrientedFaces();
  const_cast<KyrVqOrientedFaces&>(list).Add(face, 1);
  // Callable through a const reference, so a const list does not guarantee unchanged orientations.
  // The stored 1 becomes -1, which AccessSubd reports as false.
  list.InvertOrientation(0);
  KyrSubdBoundingFace* occurrence = nullptr;
  KyrSubdBoolean orientation = KyrSubdBooleanUnset;
  list.AccessSubd(0, occurrence, orientation);
  EXPECT_EQ(occurrence, face->GetSubdFace());
  EXPECT_EQ(orientation, KyrSubdBooleanFalse);
  EXPECT_EQ(list.Find(face->GetSubdFace(), orientation), 0);
  EXPECT_EQ(list.Find(nullptr, orientation), -1);
  EXPECT_EQ(CodeOf([&] { list.InvertOrientation(1); }), 0x2000f);
}

TEST_F(KyrVqOrientedFacesTest, SetOwner_TurnsLocksIntoLinksOnce) {
  KyrVqShell* shell = NewShell();
  KyrVqShell* other = NewShell();
  KyrVqFace* face = NewFace();
  KyrVqOrientedFaces list;
  list.Add(face, -1);
  const unsigned long locked = face->GetRefCount();
  list.SetOwner(shell);
  EXPECT_EQ(list.GetOwner(), shell);
  EXPECT_EQ(list.Size(), 1);
  // Each lock is exchanged for a link, so the count stays level. Setting the same owner again is
  // accepted and adds nothing, as the single reference returned by Clear shows.
  EXPECT_EQ(face->GetRefCount(), locked);
  list.SetOwner(shell);
  EXPECT_EQ(CodeOf([&] { list.SetOwner(other); }), 0x20009);
  KyrVqOrientedFaces fresh;
  EXPECT_EQ(CodeOf([&] { fresh.SetOwner(nullptr); }), 0x20009);
  list.Clear();
  EXPECT_EQ(face->GetRefCount(), locked - 1);
}

TEST_F(KyrVqOrientedFacesTest, Isolate_UnlinksEveryFaceAndLeavesTheListCleared) {
  KyrVqShell* shell = NewShell();
  const std::vector<KyrVqFace*> f = NewFaces(3);
  KyrVqOrientedFaces unowned;
  EXPECT_EQ(CodeOf([&] { unowned.Isolate(nullptr); }), 0x20009);
  KyrVqOrientedFaces list;
  list.SetOwner(shell);
  for (KyrVqFace* face : f) list.Add(face, 1);
  // Taken while the links exist, so that isolation must lower each count by exactly one.
  const unsigned long linked = f[0]->GetRefCount();
  list.Isolate(nullptr);
  EXPECT_EQ(list.Size(), -1);
  for (KyrVqFace* face : f) {
    EXPECT_EQ(face->GetRefCount(), linked - 1);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(face->GetSubdFace()));  // still held by its factory
  }
  list.Isolate(nullptr);
  EXPECT_EQ(list.Size(), -1);
}

TEST_F(KyrVqOrientedFacesTest, LinkTypes_FollowTheOrientation) {
  // The two values lie 0x10 above and 0x10 below 0x1002, one step for each sign of the
  // orientation.
  EXPECT_EQ(KyrVqOrientedFaces::LinkTypeOf(1).Value(), 0x1012u);
  EXPECT_EQ(KyrVqOrientedFaces::LinkTypeOf(-1).Value(), 0xFF2u);
  EXPECT_EQ(CodeOf([] { KyrVqOrientedFaces::LinkTypeOf(2); }), 0x20009);
  EXPECT_EQ(CodeOf([] { KyrVqOrientedFaces::LinkTypeOf(0); }), 0x20009);
}

TEST_F(KyrVqOrientedFacesTest, AddSubd_TakesTheModelFaceOfTheOccurrence) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* face = NewFace();
  KyrVqOrientedFaces list;
  list.SetOwner(shell);
  EXPECT_EQ(CodeOf([&] { list.AddSubd(face->GetSubdFace(), KyrSubdBooleanUnset); }), 0x20009);
  EXPECT_EQ(list.AddSubd(face->GetSubdFace(), KyrSubdBooleanFalse), 1);
  EXPECT_EQ(list[0], face);
  EXPECT_EQ(list.AddSubd(nullptr, KyrSubdBooleanTrue), -1);
  // Only the null occurrence is counted; the unset orientation was refused by an exception and
  // left no null report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrVqOrientedFacesTest, Find_GivesThePositionAndOrientationOfAHeldEngineFaceElseMinusOne) {
  const std::vector<KyrVqFace*> faces = NewFaces(3);
  KyrVqOrientedFaces list;
  EXPECT_EQ(list.Add(faces[0], 1), 1);
  EXPECT_EQ(list.Add(faces[1], -1), 2);
  KyrSubdBoolean orientation = KyrSubdBooleanUnset;
  EXPECT_EQ(list.Find(faces[1]->GetSubdFace(), orientation), 1);
  EXPECT_EQ(orientation, KyrSubdBooleanFalse);
  EXPECT_EQ(list.Find(faces[0]->GetSubdFace(), orientation), 0);
  EXPECT_EQ(orientation, KyrSubdBooleanTrue);
  // Reset first, because the previous call wrote true and an untouched value could not be told
  // from a written one.
  orientation = KyrSubdBooleanUnset;
  EXPECT_EQ(list.Find(faces[2]->GetSubdFace(), orientation), -1);
  EXPECT_EQ(orientation, KyrSubdBooleanUnset) << "left untouched when the face is not held";
  EXPECT_EQ(list.Find(nullptr, orientation), -1);
  EXPECT_EQ(KyrVqOrientedFaces().Find(faces[0]->GetSubdFace(), orientation), -1);
}

}  // namespace

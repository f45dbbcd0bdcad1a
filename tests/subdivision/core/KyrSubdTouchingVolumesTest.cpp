// The intersection of touching volumes (box filter, contact marks of the compatible operation,
// combination of the answers) and the two small records beside the volume's code: the limits
// of a wire and the arrays of vertices held by a reporting.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportVertexArrays.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdVolume.h"
#include "KyrSubdWireLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr unsigned kAbort = 0x2000d;

/// An engine volume with a box of its own and, optionally, a class cell; it has no domains.
class BoxVolume : public KyrSubdVolume {
 public:
  BoxVolume(const KyrMathPoint& low, const KyrMathPoint& high) : box_(low, high) {}
  void GetMathBox(KyrMathBox& box) override { box = box_; }
  KyrVqCell* GetClass() const override { return cell_; }
  void SetCell(KyrVqCell* cell) { cell_ = cell; }

 private:
  KyrMathBox box_;
  KyrVqCell* cell_ = nullptr;
};

bool Touched(KyrVqCell* cell) { return static_cast<KyrOrxObject*>(cell)->IsTouched(); }

}  // namespace

TEST(KyrSubdTouchingVolumes, Combination_AnyOneWinsAndUnlikeAnswersMix) {
  const struct {
    int running, answer, combined;
  } rows[] = {{-1, -1, -1}, {-1, 1, 1}, {1, -1, 1}, {2, 1, 1}, {2, 2, 2},
              {-1, 2, 0},   {2, -1, 0}, {0, -1, 0}, {0, 2, 0}, {0, 1, 1}};
  for (const auto& row : rows)
    EXPECT_EQ(KyrSubdVolume::CombineTouchingResult(row.running, row.answer), row.combined)
        << row.running << " with " << row.answer;
}

TEST(KyrSubdTouchingVolumes, EmptyLists_AnswerNothingWithoutASession) {
  KyrSubdVolume v;
  KyrSubdArrayVolumeP none;
  KyrSubdArrayVqShellP noShells;
  KyrSubdTouchingPassOn pass;
  EXPECT_EQ(KyrSubdSession::GetParameters(), nullptr);
  EXPECT_EQ(v.IntersectTouchingVolumes(none, pass, 2), -1);
  EXPECT_EQ(v.IntersectShellsTouchingVolume(noShells, pass, 2), -1);
}

TEST(KyrSubdTouchingVolumes, BoxFilter_SkipsApartVolumesAndMarksTouchingOnesInTheCompatibleRun) {
  KyrGeoFactory factory;
  KyrVqCell* cell = KyrTestModel::Make(factory, &KyrVqVolume::CreationOrx)->CastToVolume();
  BoxVolume self(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  self.SetCell(cell);
  BoxVolume apart(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  BoxVolume touching(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  KyrSubdArrayOccurenceP made;
  int remaining = 10;
  KyrSubdTouchingPassOn pass;
  pass.firstResults = &made;
  pass.remainingPairs = &remaining;

  ForgetOwedMembersMet();
  RunInConfiguredSession([&] {
    KyrSubdArrayVolumeP others;
    others.Add(&apart);
    // Nothing meets: the pair is counted off and nothing is marked.
    KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationCompatible;
    EXPECT_EQ(self.IntersectTouchingVolumes(others, pass, 2), -1);
    EXPECT_EQ(remaining, 10);  // neither volume has domains
    EXPECT_FALSE(Touched(cell));

    // Boxes that only touch are intersected; in the compatible run the contact alone marks the
    // volume touched, even when no shell is intersected.
    others.Add(&touching);
    EXPECT_EQ(self.IntersectTouchingVolumes(others, pass, 2), 1);
    EXPECT_TRUE(Touched(cell));
    static_cast<KyrOrxObject*>(cell)->SetTouched(false);

    // Outside the compatible run, or with an integer array, there is no mark.
    KyrSubdArrayInt integers;
    KyrSubdTouchingPassOn withIntegers = pass;
    withIntegers.integers = &integers;
    EXPECT_EQ(self.IntersectTouchingVolumes(others, withIntegers, 2), -1);
    KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationUnion;
    EXPECT_EQ(self.IntersectTouchingVolumes(others, pass, 2), -1);
    EXPECT_FALSE(Touched(cell));

    // The first output array is required.
    KyrSubdTouchingPassOn withoutOutput;
    EXPECT_EQ(CodeOf([&] { self.IntersectTouchingVolumes(others, withoutOutput, 2); }), kAbort);
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

/// A box volume that counts the questions about its box.
class CountedBoxVolume : public BoxVolume {
 public:
  using BoxVolume::BoxVolume;
  void GetMathBox(KyrMathBox& box) override {
    ++asked;
    BoxVolume::GetMathBox(box);
  }
  int asked = 0;
};

}  // namespace

// A stop flag raised when a volume met has been intersected ends the walk there: the volumes
// after it are not even compared.
TEST(KyrSubdTouchingVolumes, StopFlag_EndsTheWalkAtTheVolumeMet) {
  KyrGeoFactory factory;
  KyrVqCell* cell = KyrTestModel::Make(factory, &KyrVqVolume::CreationOrx)->CastToVolume();
  BoxVolume self(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  self.SetCell(cell);
  for (KyrSubdBoolean raised : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    SCOPED_TRACE(raised);
    CountedBoxVolume touching(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
    CountedBoxVolume after(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
    KyrSubdArrayOccurenceP made;
    int remaining = 0;
    KyrSubdBoolean stop = raised;
    KyrSubdTouchingPassOn pass;
    pass.firstResults = &made;
    pass.remainingPairs = &remaining;
    pass.stop = &stop;
    int answer = 0;
    ForgetOwedMembersMet();
    RunInConfiguredSession([&] {
      KyrSubdSession::GetParameters()->_OperationType = KyrSubdOperationCompatible;
      KyrSubdArrayVolumeP others;
      others.Add(&touching);
      others.Add(&after);
      answer = self.IntersectTouchingVolumes(others, pass, 2);
    });
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(answer, 1);
    EXPECT_GT(touching.asked, 0);
    EXPECT_EQ(after.asked > 0, raised != KyrSubdBooleanTrue);
    static_cast<KyrOrxObject*>(cell)->SetTouched(false);
  }
}

TEST(KyrSubdTouchingVolumes, TwoCubesSideBySide_ReachTheShellIntersection) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
  KyrSubdVolume* first = cubes.volumes[0]->GetSubdVolume();
  KyrSubdVolume* second = cubes.volumes[1]->GetSubdVolume();
  KyrSubdArrayOccurenceP made;
  int remaining = 0;
  KyrSubdTouchingPassOn pass;
  pass.firstResults = &made;
  pass.remainingPairs = &remaining;
  RunInConfiguredSession([&] {
    KyrSubdArrayVolumeP others;
    others.Add(second);
    // The shells of the two cubes share the face x = 1: the shells' intersection runs and
    // goes past the face/face filter that asks whether the shells of the two faces are related
    // (their shells have no composite shells here: unrelated).
    EXPECT_NE(NotYetBuiltMember([&] { first->IntersectTouchingVolumes(others, pass, 2); }),
              "KyrSubdFace::AreShellsRelated (related shell records)");
  });
}

// ---- The fast run's restriction of the pairs ----------------------------------------------

namespace {

// A fast-run context that calls persistent the shells and volumes it is given, and counts the
// questions asked about each.
class PersistenceContext : public KyrSubdContextForFastRunExt {
 public:
  unsigned char IsPersistentForFastRun(KyrVqTopology* object, unsigned char, int*) override {
    ++asked[object];
    return persistent.count(object) ? 1 : 0;
  }
  unsigned char IsPersistentForFastRun(KyrSubdOccurence* occurrence, unsigned char, int*) override {
    ++asked[occurrence];
    return persistent.count(occurrence) ? 1 : 0;
  }
  std::set<const void*> persistent;
  std::map<const void*, int> asked;
};

class KyrSubdTouchingVolumesFastRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = brepA_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = brepB_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    first_ = a_.volumes[0]->GetSubdVolume();
    second_ = b_.volumes[0]->GetSubdVolume();
    pass_.firstResults = &made_;
    pass_.remainingPairs = &remaining_;
  }
  void TearDown() override {
    for (const KyrTestBrep::Solid* solid : {&a_, &b_})
      if (KyrSubdCompositeShell* composite = solid->shells[0]->GetComposite()) {
        composite->ClearShellBinding();
        delete composite;
      }
    SetFactory(nullptr);
  }

  static KyrVqShell* ShellOf(KyrSubdVolume* volume) {
    for (int i = 0; i < volume->GetDomains()->Size(); ++i)
      if (KyrVqShell* shell = (*volume->GetDomains())[i]->CastToShell()) return shell;
    return nullptr;
  }

  // Runs `work` in a session whose fast-run context is `context`; answers its stop.
  std::string WithContext(PersistenceContext* context, const std::function<void()>& work) {
    std::string stop;
    made_.RemoveAllFrom(0);
    RunInConfiguredSession([&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContextForFastRun = context;
      stop = RunStopOf(work);
      parameters->_ContextForFastRun = nullptr;
    });
    return stop;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brepA_{factory_};
  KyrTestBrep brepB_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrSubdVolume* first_ = nullptr;
  KyrSubdVolume* second_ = nullptr;
  KyrSubdArrayOccurenceP made_;
  int remaining_ = 0;
  KyrSubdTouchingPassOn pass_;
};

}  // namespace

// The boxes A = [0, 2]^3 and B = [1, 3]^3, A's shell given to B's volume, which holds B's
// shell. A shell of A that changed is intersected with B's shells (its shell intersection asks
// it once more); one that comes unchanged from the previous run meets only B's shells that
// changed, none here, and nothing is intersected.
TEST_F(KyrSubdTouchingVolumesFastRunTest, PersistentShell_MeetsOnlyTheShellsThatChanged) {
  KyrVqShell* mine = ShellOf(first_);
  KyrVqShell* its = ShellOf(second_);
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(its, nullptr);
  KyrSubdArrayVqShellP shells;
  shells.Add(mine);
  struct Row {
    const char* name;
    bool minePersistent;
    int asked;
  } rows[] = {{"changed", false, 2}, {"unchanged", true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PersistenceContext context;
    context.persistent = {its};
    if (row.minePersistent) context.persistent.insert(mine);
    int answer = 0;
    const std::string stop = WithContext(
        &context, [&] { answer = second_->IntersectShellsTouchingVolume(shells, pass_, 2); });
    EXPECT_EQ(context.asked[mine], row.asked);
    EXPECT_EQ(context.asked[its], 1) << "B's shells are split once";
    if (row.minePersistent) {
      EXPECT_EQ(stop, "");
      EXPECT_EQ(answer, -1);
      EXPECT_EQ(made_.GetCount(), 0);
    }
  }
}

// The other volumes are split by persistence once, this volume's shells too; when everything
// comes unchanged from the previous run nothing is intersected.
TEST_F(KyrSubdTouchingVolumesFastRunTest, UnchangedVolumesAndShells_MeetNothing) {
  PersistenceContext context;
  context.persistent = {second_, ShellOf(first_), ShellOf(second_)};
  KyrSubdArrayVolumeP others;
  others.Add(second_);
  int answer = 0;
  EXPECT_EQ(
      WithContext(&context, [&] { answer = first_->IntersectTouchingVolumes(others, pass_, 2); }),
      "");
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(made_.GetCount(), 0);
  EXPECT_EQ(context.asked[second_], 1);
  EXPECT_EQ(context.asked[ShellOf(second_)], 0) << "a persistent volume's shells are not asked";
  EXPECT_FALSE(ShellOf(first_)->IsTouched());
  EXPECT_FALSE(ShellOf(second_)->IsTouched());
}

// A diagnosis of 0 takes the caller's two lists as the split of the other volumes, and both
// are then required.
TEST_F(KyrSubdTouchingVolumesFastRunTest, MixedDiagnosis_TakesTheCallersLists) {
  PersistenceContext context;
  context.persistent = {ShellOf(first_), ShellOf(second_)};
  KyrSubdArrayVolumeP others;
  others.Add(second_);
  KyrSubdArrayVolumeP persistent;
  KyrSubdArrayVolumeP changed;
  persistent.Add(second_);
  EXPECT_EQ(WithContext(&context,
                        [&] { first_->IntersectTouchingVolumes(others, pass_, 0, &persistent); }),
            "Abort");
  int answer = 0;
  EXPECT_EQ(WithContext(&context,
                        [&] {
                          answer = first_->IntersectTouchingVolumes(others, pass_, 0, &persistent,
                                                                    &changed);
                        }),
            "");
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(context.asked.count(second_), 0u) << "the lists stand for the other volumes";
}

// ---- Wire limits and report vertex arrays -------------------------------------------------

TEST(KyrSubdWireLimits, Position_IsStoredOnTheRecordAndRequiresBothVertices) {
  KyrSubdWireLimits empty;
  EXPECT_EQ(empty.GetPosition(), KyrSubdPositionUnknown);
  EXPECT_EQ(empty.GetStart(), nullptr);
  EXPECT_EQ(CodeOf([&] { empty.SetPosition(KyrSubdPositionIn); }), kAbort);
  EXPECT_EQ(empty.GetPosition(), KyrSubdPositionUnknown);

  // Vertices without twin data keep nothing of the position.
  KyrSubdBoundingVertex start(0), end(0);
  KyrSubdWireLimits limits(&start, &end, KyrSubdPositionOut);
  EXPECT_EQ(limits.GetPosition(), KyrSubdPositionOut);
  limits.SetPosition(KyrSubdPositionBoundary);
  EXPECT_EQ(limits.GetPosition(), KyrSubdPositionBoundary);
  EXPECT_EQ(start.GetTwinData(), nullptr);

  // Vertices with twin data keep the position code there, both of them.
  ForgetOwedMembersMet();
  KyrSubdBoundingVertex first(1), second(1);
  KyrSubdWireLimits twinned(&first, &second, KyrSubdPositionOut);
  twinned.SetPosition(KyrSubdPositionIn);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_NE(first.GetTwinData(), nullptr);
  ASSERT_NE(second.GetTwinData(), nullptr);
  EXPECT_EQ(first.GetTwinData()->GetPositionCode(), static_cast<uint32_t>(KyrSubdPositionIn));
  EXPECT_EQ(second.GetTwinData()->GetPositionCode(), static_cast<uint32_t>(KyrSubdPositionIn));
  for (KyrSubdBoundingVertex* vertex : {&first, &second}) vertex->CleanTwin(KyrSubdBooleanTrue);
}

// Only the vertex that has twin data keeps the position: the end without any stays without.
TEST(KyrSubdWireLimits, Position_OnlyTheTwinnedVertexKeepsIt) {
  ForgetOwedMembersMet();
  KyrSubdBoundingVertex start(1), end(0);
  KyrSubdWireLimits limits(&start, &end, KyrSubdPositionOut);
  limits.SetPosition(KyrSubdPositionBoundary);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(limits.GetPosition(), KyrSubdPositionBoundary);
  ASSERT_NE(start.GetTwinData(), nullptr);
  EXPECT_EQ(start.GetTwinData()->GetPositionCode(), static_cast<uint32_t>(KyrSubdPositionBoundary));
  EXPECT_EQ(end.GetTwinData(), nullptr);
  start.CleanTwin(KyrSubdBooleanTrue);
}

namespace {
int companionsAlive = 0;
struct Companion : KyrSubdReportCompanion {
  Companion() { ++companionsAlive; }
  ~Companion() override { --companionsAlive; }
};
KyrSubdIntersectionVertex* V(int i) {
  return reinterpret_cast<KyrSubdIntersectionVertex*>(static_cast<uintptr_t>(0x1000 + 16 * i));
}
}  // namespace

TEST(KyrSubdReportVertexArrays, RemoveVertex_KeepsTheSidesParallel) {
  KyrSubdArrayIntersectionVertexP input, first, second;
  KyrSubdArrayReportCompanionP firstCompanions, secondCompanions;
  for (KyrSubdIntersectionVertex* v : {V(1), V(2), V(1)}) input.Add(v);
  for (KyrSubdIntersectionVertex* v : {V(1), V(2), V(3)}) {
    first.Add(v);
    firstCompanions.Add(new Companion);
  }
  second.Add(V(2));
  secondCompanions.Add(new Companion);
  KyrSubdReportCompanion* keptCompanion = firstCompanions[1];
  {
    KyrSubdReportVertexArrays record(&input, &first, &second, &firstCompanions, &secondCompanions);
    // Only the first occurrence leaves the input; index 0 of the first side takes its
    // companion with it and the rest moves down.
    record.RemoveVertex(V(1));
    EXPECT_EQ(input.GetCount(), 2);
    EXPECT_EQ(input[1], V(1));
    ASSERT_EQ(first.GetCount(), 2);
    EXPECT_EQ(first[0], V(2));
    EXPECT_EQ(firstCompanions[0], keptCompanion);
    EXPECT_EQ(companionsAlive, 3);
    // A vertex in none of the arrays changes nothing.
    record.RemoveVertex(V(9));
    EXPECT_EQ(first.GetCount() + second.GetCount() + input.GetCount(), 5);
    EXPECT_EQ(companionsAlive, 3);
    EXPECT_EQ(CodeOf([&] { record.RemoveVertex(nullptr); }), kAbort);
  }
  // The record deletes nothing when it goes; a side without companions is refused.
  EXPECT_EQ(companionsAlive, 3);
  KyrSubdReportVertexArrays broken(nullptr, &first, nullptr, nullptr, nullptr);
  EXPECT_EQ(CodeOf([&] { broken.RemoveVertex(V(2)); }), kAbort);
  for (int i = 0; i < firstCompanions.GetCount(); ++i) delete firstCompanions[i];
  for (int i = 0; i < secondCompanions.GetCount(); ++i) delete secondCompanions[i];
  EXPECT_EQ(companionsAlive, 0);
}

// A vertex that leaves the arrays while a report holds its arrays in the session leaves the
// report's arrays too; outside any session, or without a report, nothing is asked of them.
TEST(KyrSubdReportVertexArrays, ADyingVertexLeavesTheRunningReport) {
  KyrSubdIntersectionVertex vertex, other;
  KyrSubdArrayIntersectionVertexP input;
  input.Add(&other);
  input.Add(&vertex);
  KyrSubdReportVertexArrays record(&input, nullptr, nullptr, nullptr, nullptr);
  vertex.DeleteFromArrays();
  EXPECT_EQ(input.GetCount(), 2);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    vertex.DeleteFromArrays();
    EXPECT_EQ(input.GetCount(), 2);
    parameters->_ReportVertexArrays = &record;
    vertex.DeleteFromArrays();
    parameters->_ReportVertexArrays = nullptr;
  });
  ASSERT_EQ(input.GetCount(), 1);
  EXPECT_EQ(input[0], &other);
}

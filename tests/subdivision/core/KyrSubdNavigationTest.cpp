// The model navigation the engine relies on, on a hand-built fixture topology: kind casts,
// dimension comparisons, flags of the kind word, upward-link context, the scanner's life, and
// the update of an array of engine faces through a journal.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdUpdateArrayFromJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestTopology.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqScanner.h"
#include "KyrVqTopObject.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// factory_ and no topology or body is carried over from another test.
class KyrSubdNavigationTest : public ::testing::Test {
 protected:
  // A fixture topology of `dimension` and container dimension `highDimension`.
  KyrTestTopology* Make(short dimension, short highDimension, KyrVqBody* body = nullptr) {
    // The arguments run dimension first, then container, with 0 for an object that has no
    // container: (1, 0) is an edge, (1, 2) a loop. A null body leaves the topology without upward
    // links, hence inactive, as the context test checks.
    return new KyrTestTopology(&factory_, dimension, highDimension, body);
  }
  KyrVqBody* NewBody() {
    return KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdNavigationTest, Casts_OfALoopAndAWire) {
  KyrVqTopology* loop = KyrTestModel::Make(factory_, &KyrVqLoop::CreationOrx);
  KyrVqTopology* wire = KyrTestModel::Make(factory_, &KyrVqWire::CreationOrx);
  // The static_casts bring each answer back to the base pointer type, so both sides of the
  // comparison name the object through the same base.
  EXPECT_EQ(static_cast<KyrVqTopology*>(loop->CastToDomain()), loop);
  EXPECT_EQ(loop->CastToTopObject(), nullptr);
  EXPECT_EQ(static_cast<KyrVqTopology*>(loop->CastToEdgeDomain()), loop);
  EXPECT_EQ(static_cast<KyrVqTopology*>(wire->CastToEdgeDomain()), wire);
  EXPECT_EQ(static_cast<KyrVqTopology*>(loop->CastToLoop()), loop);
  EXPECT_EQ(loop->CastToWire(), nullptr);
  EXPECT_EQ(loop->CastToCell(), nullptr);
  // The pair is dimension, then container. A loop has dimension 1 inside a face of dimension 2, so
  // (1, 2) matches while (1, 3) differs in the container alone and gives null.
  EXPECT_EQ(static_cast<KyrVqTopology*>(loop->CastToDomain(1, 2)), loop);
  EXPECT_EQ(loop->CastToDomain(1, 3), nullptr);

  KyrVqTopology* edge = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx);
  EXPECT_EQ(edge->CastToDomain(), nullptr);
  // Dimension 1 agrees with the edge, but an edge is a cell and not a domain, so the answer is
  // still null.
  EXPECT_EQ(edge->CastToDomain(1, 0), nullptr);
  EXPECT_EQ(edge->CastToEdgeDomain(), nullptr);
  EXPECT_EQ(static_cast<KyrVqTopology*>(edge->CastToCell(1)), edge);
  EXPECT_EQ(edge->CastToCell(2), nullptr);
  EXPECT_EQ(static_cast<KyrVqTopology*>(edge->CastToTopObject()), edge);
}

TEST_F(KyrSubdNavigationTest, DimensionComparison_AgainstKindsAndTopologies) {
  struct Row {
    const char* name;
    short dimension, container;        // the object
    // The reference pair is in the opposite order from the object's: container first, then
    // dimension, as IsOfDimension takes them.
    short refContainer, refDimension;  // the reference kind
    int expected;
  };
  // Expected codes, as the rows show them: 71 for below the reference, 73 for above, 72 for the
  // same level, 74 for not comparable. A cell set against a domain kind is measured by that kind's
  // container: dimension 1 against container 2 gives 71, dimension 3 gives 73. A wire against the
  // loop kind gives 74, since both have dimension 1 but containers 3 and 2. Reference container 5
  // follows its own rule: (2, 0) against (5, 1) is 72 although 2 exceeds 1.
  const Row rows[] = {
      {"vertex in face vs face", 0, 2, 0, 2, 71},
      {"shell vs edge", 2, 3, 0, 1, 73},
      {"loop vs volume", 1, 2, 0, 3, 71},
      {"same kind", 1, 2, 2, 1, 72},
      {"domain vs any kind", 1, 3, 5, 1, 73},
      {"domain vs any kind within", 1, 2, 5, 2, 71},
      {"top object vs any kind", 2, 0, 5, 1, 72},
      {"body vs face", 4, 0, 0, 2, 73},
      {"face vs body", 2, 0, 0, 4, 71},
      {"cell below a loop's container", 1, 0, 2, 1, 71},
      {"cell above a domain's container", 3, 0, 2, 1, 73},
      {"wire vs loop kind", 1, 3, 2, 1, 74},
      {"vertex vs edge", 0, 0, 0, 1, 71},
      {"volume vs edge", 3, 0, 0, 1, 73},
  };
  for (const Row& row : rows) {
    KyrTestTopology* t = Make(row.dimension, row.container);
    EXPECT_EQ(t->IsOfDimension(row.refContainer, row.refDimension), row.expected) << row.name;
  }
  KyrTestTopology* face = Make(2, 0);
  // This overload takes the reference kind from another topology: dimension 2 against 1 gives 73.
  // A null reference gives 74, the same code as for kinds that cannot be compared.
  EXPECT_EQ(face->IsOfDimension(Make(1, 0)), 73);
  EXPECT_EQ(Make(0, 2)->IsOfDimension(face), 71);
  EXPECT_EQ(face->IsOfDimension(nullptr), 74);
}

TEST_F(KyrSubdNavigationTest, KindWordFlags_SetAndClear) {
  KyrTestTopology* t = Make(1, 0);
  EXPECT_FALSE(t->IsKeepActiveOnLastRemoveFrom());
  t->KeepActiveOnLastRemoveFrom(true);
  EXPECT_TRUE(t->IsKeepActiveOnLastRemoveFrom());
  t->KeepActiveOnLastRemoveFrom(false);
  EXPECT_FALSE(t->IsKeepActiveOnLastRemoveFrom());

  EXPECT_FALSE(t->IsTemporaryUsed());
  t->SetTemporaryUsed();
  EXPECT_TRUE(t->IsTemporaryUsed());
  t->ResetTemporaryUsed();
  EXPECT_FALSE(t->IsTemporaryUsed());
  // The flags share one word with the dimensions, so setting and clearing them must leave both
  // dimensions as they were made.
  EXPECT_EQ(t->GetDimension(), 1);
  EXPECT_EQ(t->GetHighDimension(), 0);
}

// Setting the keep-active mark answers the mark it replaces.
TEST_F(KyrSubdNavigationTest, KeepActiveOnLastRemoveFrom_AnswersTheFormerMark) {
  KyrTestTopology* t = Make(1, 0);
  EXPECT_EQ(t->KeepActiveOnLastRemoveFrom(1), 0);
  // The 1 answered here is the mark left by the call above, so a caller can save the answer and
  // put the former mark back later.
  EXPECT_EQ(t->KeepActiveOnLastRemoveFrom(0), 1);
  EXPECT_FALSE(t->IsKeepActiveOnLastRemoveFrom());
}

TEST_F(KyrSubdNavigationTest, UpwardContext_SameBodyOnlyWhenSet) {
  KyrTestTopology* a = Make(1, 0);
  KyrTestTopology* b = Make(1, 0);
  // Neither topology has a body, and two missing contexts do not count as the same one.
  EXPECT_FALSE(a->HasSameContextOfUpwardLinksWith(b));
  EXPECT_FALSE(a->IsActive());
  EXPECT_EQ(a->GetBackward(), nullptr);

  KyrVqBody* body = NewBody();
  KyrVqBody* other = NewBody();
  KyrTestTopology* c = Make(1, 0, body);
  // The dimension differs from that of c on purpose: only the body decides whether two contexts
  // match.
  KyrTestTopology* d = Make(2, 0, body);
  KyrTestTopology* e = Make(2, 0, other);
  EXPECT_TRUE(c->IsActive());
  EXPECT_TRUE(c->HasSameContextOfUpwardLinksWith(d));
  EXPECT_FALSE(c->HasSameContextOfUpwardLinksWith(e));
  EXPECT_FALSE(c->HasSameContextOfUpwardLinksWith(a));
  // Asked from both sides, because the missing body may belong to the caller or to the argument;
  // either way the answer is false.
  EXPECT_FALSE(a->HasSameContextOfUpwardLinksWith(c));
  EXPECT_FALSE(c->HasSameContextOfUpwardLinksWith(nullptr));
  EXPECT_TRUE(c->HasUpwardLinksInContextOfBody(body));
  EXPECT_FALSE(c->HasUpwardLinksInContextOfBody(other));
  EXPECT_TRUE(c->HasUpwardLinksInContextOfDifferentBody(other));
  // A topology with no body is not counted as being in a different one.
  EXPECT_FALSE(a->HasUpwardLinksInContextOfDifferentBody(other));
  // The backward link leads to the body's interface object, not to the KyrVqBody itself.
  EXPECT_EQ(static_cast<KyrIOrxObject*>(c->GetBackward()), body->GetInterface());
}

TEST_F(KyrSubdNavigationTest, CachedBox_ResetOnlyWhenTheStateAsksForIt) {
  KyrTestTopology* t = Make(2, 0);
  t->SetCachedBoxStatus(KyrVqTopology::CachedBoxNone);
  EXPECT_FALSE(t->NeedToResetCachedBox());
  t->SetCachedBoxStatus(KyrVqTopology::CachedBoxToReset);
  EXPECT_TRUE(t->NeedToResetCachedBox());
  // The question also acts: asked in the to-reset state, it performs the reset and the count
  // becomes 1. In the base state below it answers true as well, but the count stays at 1.
  EXPECT_EQ(t->ResetCachedBoxCount(), 1);
  t->SetCachedBoxStatus(KyrVqTopology::CachedBoxBase);
  EXPECT_TRUE(t->NeedToResetCachedBox());
  EXPECT_EQ(t->ResetCachedBoxCount(), 1);
}

TEST_F(KyrSubdNavigationTest, Scanner_ComesFromItsPoolWithEmptyPaths) {
  // The pool's live count is compared with this starting value rather than with 0, so scanners
  // alive elsewhere in the process do not disturb the test.
  const long live = KyrOrxPoolStats::Live("KyrVqScanner");
  KyrVqScanner* scanner = KyrVqScanner::Create();
  ASSERT_NE(scanner, nullptr);
  EXPECT_STREQ(scanner->IsA(), "* * * KyrVqScanner * * *");
  EXPECT_EQ(scanner->GetLowerPathLength(), 0);
  EXPECT_EQ(scanner->GetUpperPathLength(), 0);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqScanner"), live + 1);
  delete scanner;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqScanner"), live);
}

TEST(KyrSubdUpdateArrayFromJournal, MissingArgument_IsABrokenInvariant) {
  KyrSubdArrayFaceP faces;
  alignas(8) char bytes[8] = {};
  auto* journal = reinterpret_cast<KyrOrxJournalList*>(bytes);  // never read on these paths
  // The journal only has to be non-null here, so the missing array alone causes the error. The
  // next call turns this round: the array is empty, yet a null journal still raises.
  EXPECT_EQ(CodeOf([&] { KyrSubdUpdateArrayFromJournal(nullptr, journal); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { KyrSubdUpdateArrayFromJournal(&faces, nullptr); }), 0x2000du);
}

// A face the journal reports as modified into exactly one other face is replaced by that face's
// engine face; items of another type, or naming several faces on a side, change nothing.
TEST(KyrSubdUpdateArrayFromJournal, OneForOneFaceModificationsReplaceTheirFaces) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // The journal names faces by their interface objects while the array holds engine faces, so the
  // update must translate between them; these helpers give both views of the cube's face i.
  auto itf = [&](int i) { return cube.faces[i]->GetInterface(); };
  auto engine = [&](int i) { return static_cast<KyrSubdFace*>(cube.faces[i]->GetSubdFace()); };
  auto list = [&](std::initializer_list<int> indices) {
    KyrListPtrKyrIOrxObject objects;
    for (int i : indices) objects.Append(itf(i));
    return objects;
  };
  KyrOrxJournalList journal;
  KyrSubdArrayFaceP faces;
  faces.Add(engine(0));
  KyrSubdUpdateArrayFromJournal(&faces, &journal);  // no item: nothing changes
  EXPECT_EQ(faces[0], engine(0));

  journal.Report(23, list({0}), list({1}));     // face 0 becomes face 1
  journal.Report(23, list({2}), list({3, 4}));  // face 2 splits: not one for one
  journal.Report(21, list({4}), list({5}));     // another item type
  faces.Add(engine(2));
  faces.Add(engine(4));
  faces.Add(engine(5));
  // The array holds the engine faces of 0, 2, 4 and 5 and should come out as 1, 2, 4 and 5. Face 4
  // stays although its item is one for one, because that item has type 21 and not 23.
  KyrSubdUpdateArrayFromJournal(&faces, &journal);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(faces[0], engine(1));
  EXPECT_EQ(faces[1], engine(2));
  EXPECT_EQ(faces[2], engine(4));
  EXPECT_EQ(faces[3], engine(5));

  faces.Add(nullptr);
  // Both arguments are present this time; the null entry at the end of the array is what raises
  // the error.
  EXPECT_EQ(CodeOf([&] { KyrSubdUpdateArrayFromJournal(&faces, &journal); }), 0x2000du);
}

// The confusion position walk over intersection results, and the scar completion step outside
// a session.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdCutting.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestOwedMembers.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;

class KyrSubdConfusionPositionTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
};

TEST_F(KyrSubdConfusionPositionTest, EmptyResults_DoNothingWhateverTheFlags) {
  KyrSubdArrayOccurenceP results;
  KyrSubdCheckConfusionIEPosition(&results, T, T, T);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(CodeOf([] { KyrSubdCheckConfusionIEPosition(nullptr, F, F, F); }), kAbort);
}

TEST_F(KyrSubdConfusionPositionTest, NullEntry_IsAnInternalErrorEvenWithAllFlagsOff) {
  KyrSubdArrayOccurenceP results;
  results.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { KyrSubdCheckConfusionIEPosition(&results, F, F, F); }), kAbort);
}

// With the intersection-edge flag off (the multi-volume driver's value) no intersection edge is
// touched, and other occurrences are always left alone; a collected edge is skipped even with
// the flag on; a live one with the flag on goes to the confusion position check.
TEST_F(KyrSubdConfusionPositionTest, IntersectionEdges_OnlyLiveOnesAndOnlyWithTheirFlag) {
  KyrSubdIntersectionEdge edge, collected;
  Occurrence other("X", 1);
  collected.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  KyrSubdArrayOccurenceP results;
  results.Add(&other);
  results.Add(&edge);
  KyrSubdCheckConfusionIEPosition(&results, T, F, T);
  EXPECT_TRUE(NoOwedMemberMet());

  KyrSubdArrayOccurenceP onlyCollected;
  onlyCollected.Add(&collected);
  onlyCollected.Add(&other);
  KyrSubdCheckConfusionIEPosition(&onlyCollected, T, T, T);
  EXPECT_TRUE(NoOwedMemberMet());
  collected.SetCollectorMark(KyrSubdOccurence::kLiveMark);

  // An edge with known sides, or without linked edge, has nothing to recompute; one whose four
  // sides are unknown and whose linked edge lives is recomputed only when one of the two lies in
  // a confused edge: held by nothing here, both keep their sides.
  KyrSubdCheckConfusionIEPosition(&results, F, T, F);
  EXPECT_TRUE(NoOwedMemberMet());
  edge.SetSidePositions(4, 4, 4, 4);
  KyrSubdCheckConfusionIEPosition(&results, F, T, F);
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdIntersectionEdge linked;
  edge.SetInter(&linked);
  linked.SetInter(&edge);
  linked.SetSidePositions(4, 4, 4, 4);
  KyrSubdCheckConfusionIEPosition(&results, F, T, F);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(edge.CheckConfusionPosition(0, 0), -1);
  EXPECT_EQ(edge.GetBeforVsAfter(), 4);
  EXPECT_EQ(linked.GetBeforVsAfter(), 4);
  edge.SetInter(nullptr);
  linked.SetInter(nullptr);
}

// A confused face is left alone without its two flags; with the first its adjacent positions
// are reported along its confusion border, with the dead-end flag its loop dead ends go.
TEST_F(KyrSubdConfusionPositionTest, ConfusedFaces_OnlyWithTheirFlags) {
  KyrSubdConfusedFace face(nullptr);
  KyrSubdArrayOccurenceP results;
  results.Add(&face);
  KyrSubdCheckConfusionIEPosition(&results, F, T, F);
  EXPECT_TRUE(NoOwedMemberMet());
  // With the first the scar report runs: a confused face without container cannot have one.
  EXPECT_EQ(CodeOf([&] { KyrSubdCheckConfusionIEPosition(&results, T, F, F); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
  // With the dead-end flag the face's loops lose their dead ends (it has none here).
  KyrSubdCheckConfusionIEPosition(&results, F, F, T);
  EXPECT_TRUE(NoOwedMemberMet());
}

// With the first flag the adjacent positions are reported on the face and on its live
// confused-face partner; a face without a live partner of that kind needs a live flattened-face
// partner instead, and the report then runs on the face alone. The faces here sit in a container
// that is no face, so that the report itself has nothing to do and answers quietly.
TEST_F(KyrSubdConfusionPositionTest, ConfusedFaces_ReportOnTheFaceAndItsLivePartner) {
  Occurrence holder("H", 3);
  struct Row {
    const char* name;
    bool confusedPartner;      // a confused-face partner is linked
    bool confusedCollected;    // ... and collected
    bool partnerInHolder;      // ... and sits in the holder (else it has no container)
    bool flattenedPartner;     // a flattened-face partner is linked
    bool flattenedCollected;   // ... and collected
    bool aborts;
  };
  const Row rows[] = {
      {"no partner at all", false, false, false, false, false, true},
      {"live flattened partner only", false, false, false, true, false, false},
      {"collected flattened partner only", false, false, false, true, true, true},
      {"collected confused, live flattened", true, true, false, true, false, false},
      {"collected confused, no flattened", true, true, false, false, false, true},
      {"live confused partner, reported too", true, false, true, false, false, false},
      {"live confused partner without container", true, false, false, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedFace face(nullptr), confused(nullptr), flattened(nullptr);
    face.SetContainer(&holder);
    if (row.partnerInHolder) confused.SetContainer(&holder);
    if (row.confusedPartner) face.LinkConfusedFace(&confused, T);
    if (row.flattenedPartner) face.LinkFlattenedFace(&flattened);
    if (row.confusedCollected) confused.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
    if (row.flattenedCollected) flattened.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
    KyrSubdArrayOccurenceP results;
    results.Add(&face);
    const unsigned code = CodeOf([&] { KyrSubdCheckConfusionIEPosition(&results, T, F, F); });
    EXPECT_EQ(code, row.aborts ? kAbort : 0u);
    EXPECT_TRUE(NoOwedMemberMet());
    // Without the first flag nothing of this is asked.
    EXPECT_EQ(CodeOf([&] { KyrSubdCheckConfusionIEPosition(&results, F, F, F); }), 0u);
    confused.SetCollectorMark(KyrSubdOccurence::kLiveMark);
    flattened.SetCollectorMark(KyrSubdOccurence::kLiveMark);
    face.SetContainer(nullptr);
    confused.SetContainer(nullptr);
  }
}

TEST_F(KyrSubdConfusionPositionTest, ScarComplete_OutsideASessionIsAnInternalError) {
  KyrSubdArrayVqShellP first, second;
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] { KyrSubdScarComplete(&first, &second, &results, 1, 1, -1, 0); }), kAbort);
  EXPECT_EQ(results.GetCount(), 0);
}

}  // namespace

// The oldest level of the chamfer piece recognition on other shapes of the chamfered edge's
// chamfer face: one pierced by a hole, and one whose border starts inside a side.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrDRepSeed.h"
#include "recognition/KyrTestChamferedEdge.h"

namespace {

// The chamfer face pierced by a square hole: a face with an internal domain is never a piece,
// and no other face of the shell is one either.
class KyrChamferOldestLevelHoleTest : public KyrChamferOldestLevelTest {
 protected:
  Loops ChamferLoops() const override {
    return {{{0, 0}, {10, 0}, {10, Across()}, {0, Across()}},
            {{4, 1}, {4, 2}, {6, 2}, {6, 1}}};
  }
};

TEST_F(KyrChamferOldestLevelHoleTest, APiercedChamferFaceIsNoPiece) {
  recognizer_ = new OpenRecognizer;
  Manage(recognizer_);
  KyrListPtrKyrFace none;
  EXPECT_EQ(Run(none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(seeds_.Size(), 0);
}

// The edge between the top and the chamfer cut in two at x = 5, the chamfer's border starting at
// (5, 8, 10): its first and last edges both meet the top. The border is turned to start at a
// side, and the face gives the pieces of the chamfered edge: one per direction, of 2 and 3,
// between the top and the side, with the two free end edges.
class KyrChamferOldestLevelRotatedTest : public KyrChamferOldestLevelTest {
 protected:
  Loops TopLoops() const override { return {{{0, 0}, {10, 0}, {10, 8}, {5, 8}, {0, 8}}}; }
  Loops ChamferLoops() const override {
    return {{{5, 0}, {10, 0}, {10, Across()}, {0, Across()}, {0, 0}}};
  }
};

TEST_F(KyrChamferOldestLevelRotatedTest, ABorderStartingInsideASideIsTurnedFirst) {
  recognizer_ = new OpenRecognizer;
  Manage(recognizer_);
  KyrListPtrKyrFace none;
  EXPECT_EQ(Run(none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(seeds_.Size(), 2);
  for (KyrDRepSeed* seed : seeds_) {
    KyrGMLiveChamferRibbonPiece* piece = seed->GetAsChamferRibbonPiece();
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->HoldsFace(chamfer_));
    short kind = -1;
    double first = 0.0, second = 0.0;
    piece->GetParameters(kind, first, second);
    EXPECT_EQ(kind, 0);
    EXPECT_NEAR(std::fmin(first, second), 2.0, 1e-6);
    EXPECT_NEAR(std::fmax(first, second), 3.0, 1e-6);
    KyrListPtrKyrFace supports[2];
    piece->GetSupports(supports[0], supports[1]);
    ASSERT_EQ(supports[0].Size(), 1);
    ASSERT_EQ(supports[1].Size(), 1);
    EXPECT_TRUE((supports[0][1] == top_ && supports[1][1] == side_) ||
                (supports[0][1] == side_ && supports[1][1] == top_));
    KyrListPtrKyrEdge ends[2];
    ASSERT_TRUE(piece->GetTransversalEdges(ends[0], ends[1]));
    EXPECT_EQ(ends[0].Size() + ends[1].Size(), 2) << "the two free end edges";
  }
}

}  // namespace

// The oldest level of the chamfer piece recognition on other shapes of the chamfered edge's
// chamfer face: one pierced by a hole, and one whose border starts inside a side.

#include <gtest/gtest.h>

#include "KyrFace.h"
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
    ASSERT_NO_FATAL_FAILURE(ExpectPieceOfTheChamferedEdge(seed));
  }
}

}  // namespace

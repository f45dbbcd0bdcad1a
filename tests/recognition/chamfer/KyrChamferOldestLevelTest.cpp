// The chamfer piece recognition of the oldest level, reached through the gates of the older
// levels: the chamfer face of an open shell round the chamfered edge y = z = 10 of a box
// [0, 10]^3 (2 across the top, 3 down the side), whose two ends are free sides.

#include <gtest/gtest.h>

#include <memory>

#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrOrxVersionLevels.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrDRepSeed.h"
#include "recognition/KyrTestChamferedEdge.h"

namespace {

// Only the chamfer face has four sides whose track has two faces: each direction of its
// border gives one piece of two lengths between the top and the side, with its end edges.
TEST_F(KyrChamferOldestLevelTest, ChamferFace_OnePiecePerDirectionBetweenTopAndSide) {
  recognizer_ = new OpenRecognizer;
  Manage(recognizer_);
  KyrListPtrKyrFace none;
  EXPECT_EQ(Run(none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(seeds_.Size(), 2);
  for (KyrDRepSeed* seed : seeds_) {
    ASSERT_NO_FATAL_FAILURE(ExpectPieceOfTheChamferedEdge(seed));
    KyrGMLiveChamferRibbonPiece* piece = seed->GetAsChamferRibbonPiece();
    EXPECT_EQ(piece->GetDetectionType(), KyrGMLiveChamferRibbonPiece::kGeometric);
    EXPECT_EQ(piece->GetRepType(), 9);
  }
}

// A support among the recognised faces stops every tool type: no piece at all.
TEST_F(KyrChamferOldestLevelTest, RecognisedSupport_NoPiece) {
  recognizer_ = new OpenRecognizer;
  Manage(recognizer_);
  KyrListPtrKyrFace recognised;
  recognised.Append(top_);
  EXPECT_EQ(Run(recognised), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(seeds_.Size(), 0);
}

// The gates: without a manager the oldest level fails, an empty list succeeds at once, and at
// the second older level's own levels that level answers.
TEST_F(KyrChamferOldestLevelTest, Gates_LeadDownToTheOldestLevel) {
  recognizer_ = new OpenRecognizer;
  KyrListPtrKyrFace none;
  EXPECT_EQ(Run(none), kFail) << "no manager";
  Manage(recognizer_);
  KyrListPtrKyrFace empty;
  EXPECT_EQ(recognizer_->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), empty, none, seeds_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  configuration_->SetOrxLevel("AdvancedRecognizeChamferPieces_Deprected2",
                              KyrOrxVersionLevel_ChamferRecognizer_Matrix_Invertibility);
  EXPECT_EQ(recognizer_->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), empty, none, seeds_), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

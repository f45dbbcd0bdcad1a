// The chamfer piece recognition of the oldest level, reached through the gates of the older
// levels: the chamfer face of an open shell round the chamfered edge y = z = 10 of a box
// [0, 10]^3 (2 across the top, 3 down the side), whose two ends are free sides.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrDRepSeed.h"

namespace {

constexpr long kFail = 0x80004005L;

class OpenRecognizer : public KyrChamferAdvancedRecognizer {
 public:
  using KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces;
};

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrChamferOldestLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const double across = std::sqrt(13.0);
    KyrVqFace* top = brep_.MakeFace(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}});
    KyrVqFace* chamfer = brep_.MakeFace(KyrMathPoint(0, 8, 10), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 2, -3) * (1.0 / across),
                                        {{{0, 0}, {10, 0}, {10, across}, {0, across}}});
    KyrVqFace* side = brep_.MakeFace(KyrMathPoint(0, 10, 0), KyrMathVector(0, 0, 1),
                                     KyrMathVector(1, 0, 0), {{{0, 0}, {7, 0}, {7, 10}, {0, 10}}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : {top, chamfer, side}) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    top_ = Itf(top);
    chamfer_ = Itf(chamfer);
    side_ = Itf(side);
    // The oldest level, through the gates of the two older ones.
    configuration_->SetOrxLevel("AdvancedRecognizeChamferPieces",
                                KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer - 1);
    configuration_->SetOrxLevel("AdvancedRecognizeChamferPieces_Deprected2",
                                KyrOrxVersionLevel_ChamferRecognizer_Matrix_Invertibility - 1);
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : seeds_) delete seed;
    manager_.reset();
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  void Manage(KyrDeclarativeManifoldAgent* agent) {
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrDeclarativeManifoldAgent* held = agent;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  long Run(const KyrListPtrKyrFace& recognised) {
    KyrListPtrKyrFace faces;
    faces.Append(top_);
    faces.Append(chamfer_);
    faces.Append(side_);
    const KyrListPtrKyrFace before = faces;
    const long status =
        recognizer_->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), faces, recognised, seeds_);
    EXPECT_EQ(faces, before) << "the oldest level reads its candidates only";
    return status;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  OpenRecognizer* recognizer_ = nullptr;
  KyrFace *top_ = nullptr, *chamfer_ = nullptr, *side_ = nullptr;
  KyrListPtrKyrDRepSeed seeds_;
};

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
    EXPECT_EQ(piece->GetDetectionType(), KyrGMLiveChamferRibbonPiece::kGeometric);
    EXPECT_EQ(piece->GetRepType(), 9);
    KyrListPtrKyrEdge ends[2];
    ASSERT_TRUE(piece->GetTransversalEdges(ends[0], ends[1]));
    EXPECT_EQ(ends[0].Size() + ends[1].Size(), 2) << "the two free end edges";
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

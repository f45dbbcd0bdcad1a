#pragma once

// The fixture of the oldest level of the chamfer piece recognition: an open shell round the
// chamfered edge y = z = 10 of a box [0, 10]^3 (2 across the top, 3 down the side), whose
// chamfer face's two ends are free sides, with the configuration at the oldest level.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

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
  using Loops = std::vector<std::vector<std::pair<double, double>>>;
  static double Across() { return std::sqrt(13.0); }
  // The loops of the top (in its plane z = 10, from the origin) and of the chamfer (from
  // (0, 8, 10), along x and down the chamfer); a derived fixture may give others.
  virtual Loops TopLoops() const { return {{{0, 0}, {10, 0}, {10, 8}, {0, 8}}}; }
  virtual Loops ChamferLoops() const {
    return {{{0, 0}, {10, 0}, {10, Across()}, {0, Across()}}};
  }
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const double across = Across();
    KyrVqFace* top = brep_.MakeFace(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), TopLoops());
    KyrVqFace* chamfer = brep_.MakeFace(KyrMathPoint(0, 8, 10), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 2, -3) * (1.0 / across),
                                        ChamferLoops());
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

  // Checks that `seed` is a chamfer piece of the chamfer face between the top and the side, its
  // lengths 2 and 3 (either way round), with the two free end edges.
  void ExpectPieceOfTheChamferedEdge(KyrDRepSeed* seed) const {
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

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  OpenRecognizer* recognizer_ = nullptr;
  KyrFace *top_ = nullptr, *chamfer_ = nullptr, *side_ = nullptr;
  KyrListPtrKyrDRepSeed seeds_;
};

}  // namespace

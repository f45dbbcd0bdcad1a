// The completion of draft pieces on a smooth skin whose border is two loops: a flat ring of
// eight squares around a square hole, drafted along z.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "TopologicalBasic.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

namespace {

// The eight unit squares of the grid [0, 3] x [0, 3] of the plane z = 0 but the middle one,
// one shell; a ninth face, the square x = 0 spanned by y and z, stands beside as neutral face.
class KyrDraftCompletionBandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const std::vector<std::vector<std::pair<double, double>>> square = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    std::vector<KyrVqFace*> made;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        if (i == 1 && j == 1) continue;
        made.push_back(brep_.MakeFace(KyrMathPoint(i, j, 0), x, y, square));
      }
    }
    made.push_back(brep_.MakeFace(KyrMathPoint(0, 0, 0), y, z, square));
    std::vector<KyrFace*> all = kyr_test::InOneShell(brep_, made);
    ring_.assign(all.begin(), all.end() - 1);
    neutral_ = all.back();
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, all, agent_));
    ASSERT_NO_FATAL_FAILURE(kyr_test::SortNoFaces(*agent_));
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftRecognizer* agent_ = nullptr;
  std::vector<KyrFace*> ring_;
  KyrFace* neutral_ = nullptr;
  KyrDRepSeedsContainer container_;
  KyrListPtrKyrDRepSeed seeds_;
};

TEST_F(KyrDraftCompletionBandTest, TheRingIsOneSmoothSkin) {
  KyrListPtrKyrFace faces;
  for (KyrFace* face : ring_) faces.Append(face);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration_, &factory_, faces, brep_.BodyItf(), skins);
  ASSERT_EQ(skins.Size(), 1);
  EXPECT_EQ(skins[1]->Size(), 8);
  for (KyrListPtrKyrFace* skin : skins) delete skin;
}

// Angles of 0.1 and 0.4 on one skin disagree; the skin's border is two loops (a closed band),
// so the skin stays and every piece takes the mean angle 0.25.
TEST_F(KyrDraftCompletionBandTest, DisagreeingAnglesOnAClosedBand_TakeTheMean) {
  std::vector<KyrGMLiveDraftPiece*> pieces;
  for (std::size_t i = 0; i < ring_.size(); ++i) {
    KyrListPtrKyrFace rep;
    rep.Append(ring_[i]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    KyrListPtrKyrCell cells;
    cells.Append(neutral_);
    piece->SetData(i % 2 == 0 ? 0.1 : 0.4, KyrMathDirection(0, 0, 1), cells);
    piece->SetDetectionType(2);
    container_.AddRecogPrimitive(piece);
    seeds_.Append(piece);
    pieces.push_back(piece);
  }
  ASSERT_EQ(agent_->CompleteDraftPieces(seeds_), 0);
  ASSERT_EQ(seeds_.Size(), 8) << "the band is accepted";
  for (KyrGMLiveDraftPiece* piece : pieces) {
    double angle = 0.0;
    ASSERT_TRUE(piece->HasAngle(angle));
    EXPECT_NEAR(angle, 0.25, 1e-12);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

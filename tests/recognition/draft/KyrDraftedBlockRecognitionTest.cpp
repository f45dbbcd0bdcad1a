// Draft recognition on a real drafted body: a block whose four sides are drafts of vertical
// planes pulled along z, narrowing or widening. The logical pass makes one piece of each drafted
// side, on its face alone, with the bottom (where the neutral lines lie) as its neutral face;
// the completion's first stage then gives every side the block's angle and pulling direction
// from that neutral face, and the ribbon stage makes a draft of each side with them. The same
// pieces on a box with a drafted pocket made by the boolean.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrAnalyticDraft.h"
#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftManifold.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestDraftedBlock.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "boolean/KyrTouchingTableRows.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

namespace {

struct BlockRow {
  const char* name;
  double s, h, angle;
};
void PrintTo(const BlockRow& row, std::ostream* os) { *os << row.name; }

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

class KyrDraftedBlockRecognitionTest : public ::testing::TestWithParam<BlockRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    const BlockRow& row = GetParam();
    block_ = KyrMakeTestDraftedBlock(factory_, 0, 0, 0, row.s, row.h, row.angle);
    ASSERT_NE(block_.body, nullptr);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, block_.body));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    agent_ = new KyrDraftRecognizer;
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    faces_.Append(Itf(block_.bottom));
    faces_.Append(Itf(block_.top));
    for (KyrVqFace* side : block_.sides) faces_.Append(Itf(side));
  }
  void TearDown() override {
    manager_.reset();
    if (configuration_) configuration_->Release();
  }

  KyrGeoFactory factory_;
  KyrTestDraftedBlock block_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  KyrDraftRecognizer* agent_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrDRepSeedsContainer container_;
};

TEST_P(KyrDraftedBlockRecognitionTest, LogicalPass_EachDraftedSideIsAPieceOnTheBottom) {
  KyrListPtrKyrFace left = faces_;
  EXPECT_EQ(agent_->RecognizeDraftPieces(block_.body, left, container_), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(left.Size(), 2);
  EXPECT_EQ(left[1], Itf(block_.bottom));
  EXPECT_EQ(left[2], Itf(block_.top));
  KyrListPtrKyrDRepSeed seeds;
  container_.GetRecogPrimitives(seeds);
  ASSERT_EQ(seeds.Size(), 4);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    KyrGMLiveDraftPiece* piece = seeds[k + 1]->GetAsDraftPiece();
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1], Itf(block_.sides[k]));
    EXPECT_EQ(piece->GetDetectionType(), 1);
    // A draft of a plane leaves its angle and direction to the later stages.
    double angle = -1;
    KyrMathDirection direction;
    EXPECT_FALSE(piece->HasAngle(angle));
    EXPECT_FALSE(piece->HasPullingDirection(direction));
    KyrListPtrKyrCell neutral;
    ASSERT_TRUE(piece->HasNeutralCells(neutral));
    ASSERT_EQ(neutral.Size(), 1);
    EXPECT_EQ(neutral[1], static_cast<KyrCell*>(Itf(block_.bottom)));
    KyrListPtrKyrCurve curves;
    KyrListPtrKyrCell onCurves;
    piece->GetNeutralCurves(curves, onCurves);
    ASSERT_EQ(curves.Size(), 1);
    EXPECT_EQ(curves[1], block_.drafts[k]->GetNeutralCurve());
  }
}

// The faces sorted and the logical planar pieces given the data of their neutral face: each side
// gets the block's angle (its size) and the pulling direction along which the block widens (each
// side's outward normal leans away from it by the angle).
TEST_P(KyrDraftedBlockRecognitionTest, NeutralFaceData_GivesEachSideTheAngleAndPull) {
  KyrListPtrKyrFace left = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(left, seeds), 0);
  ASSERT_EQ(seeds.Size(), 4);
  const double tolerance = factory_.GetTolerance().GetAngleTolerance();
  agent_->RecoverLogicalPlanarDraftDataFromNeutralFaces(seeds, tolerance, 0.0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  const double angle = GetParam().angle * std::numbers::pi / 180.0;
  const double widening = angle > 0 ? -1.0 : 1.0;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    KyrGMLiveDraftPiece* piece = seeds[k]->GetAsDraftPiece();
    ASSERT_NE(piece, nullptr);
    double found = 0;
    KyrMathDirection direction;
    ASSERT_TRUE(piece->HasAngle(found));
    ASSERT_TRUE(piece->HasPullingDirection(direction));
    EXPECT_NEAR(found, std::fabs(angle), 1e-12);
    EXPECT_NEAR(direction.GetX(), 0.0, 1e-12);
    EXPECT_NEAR(direction.GetY(), 0.0, 1e-12);
    EXPECT_NEAR(direction.GetZ(), widening, 1e-12);
  }
}

// The recognizer's stages on the sorted faces: the completion keeps the four pieces, complete,
// and the ribbon stage makes a draft manifold of each side (the sides meet along sharp edges)
// with the block's angle and pulling direction.
TEST_P(KyrDraftedBlockRecognitionTest, RibbonStage_MakesADraftOfEachSideWithTheAngleAndPull) {
  KyrListPtrKyrFace left = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(left, seeds), 0);
  ASSERT_EQ(agent_->CompleteDraftPieces(seeds), 0);
  ASSERT_EQ(seeds.Size(), 4);
  for (KyrDRepSeed* seed : seeds) {
    ASSERT_NE(seed->GetAsDraftPiece(), nullptr);
    EXPECT_TRUE(seed->GetAsDraftPiece()->IsComplete());
  }
  KyrListPtrKyrDeclarativeManifold created;
  ASSERT_EQ(agent_->CreateRibbonManifolds(created, seeds), 0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  ASSERT_EQ(created.Size(), 4);
  const double angle = GetParam().angle * std::numbers::pi / 180.0;
  for (KyrDeclarativeManifold* manifold : created) {
    KyrDraftManifold* draft = manifold ? manifold->GetAsDraftManifold() : nullptr;
    ASSERT_NE(draft, nullptr);
    double found = 0;
    double direction[3] = {0, 0, 0};
    ASSERT_TRUE(draft->GetDraftAngle(found));
    ASSERT_TRUE(draft->GetPullingDirection(direction));
    EXPECT_NEAR(found, std::fabs(angle), 1e-12);
    EXPECT_NEAR(direction[0], 0.0, 1e-12);
    EXPECT_NEAR(direction[1], 0.0, 1e-12);
    EXPECT_NEAR(direction[2], angle > 0 ? -1.0 : 1.0, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Proportions, KyrDraftedBlockRecognitionTest,
                         ::testing::ValuesIn({BlockRow{"BossAtFiveDegrees", 4, 3, 5},
                                              BlockRow{"SpireAtTwentyDegrees", 2, 5, 20},
                                              BlockRow{"WideningAtMinusTenDegrees", 3, 4, -10}}),
                         [](const ::testing::TestParamInfo<BlockRow>& info) {
                           return std::string(info.param.name);
                         });

// The box [0, 10] x [0, 10] x [0, 5] less a block widening upwards from the pocket's floor that
// stands out of the box's top: the four walls of the pocket are its drafted faces, each a piece
// whose neutral face is the floor, with the block's angle and the pull -z. As on the block, each
// drafted face's outward normal leans away from the pull by the angle.
struct PocketRow {
  const char* name;
  double s, depth, angle;
};
void PrintTo(const PocketRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftedPocketRecognitionTest : public ::testing::TestWithParam<PocketRow> {
 protected:
  void TearDown() override {
    manager_.reset();
    if (configuration_) configuration_->Release();
    ::SetFactory(nullptr);
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
};

TEST_P(KyrDraftedPocketRecognitionTest, Walls_ArePiecesOnTheFloorWithTheAngleAndThePull) {
  const PocketRow& row = GetParam();
  KyrBody* box = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 5));
  const double floor = 5 - row.depth;
  const KyrTestDraftedBlock tool =
      KyrMakeTestDraftedBlock(factory_, 5, 5, floor, row.s, row.depth + 2, row.angle);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(tool.body, nullptr);
  std::string error;
  KyrBody* pocket = KyrTouchingTable::RunBoolean(
      factory_, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box, tool.body, error);
  ASSERT_EQ(error, "");
  ASSERT_NE(pocket, nullptr);
  KyrListPtrKyrFace faces;
  KyrListPtrKyrFace walls;
  KyrFace* floorFace = nullptr;
  KyrListPtrKyrCell cells;
  pocket->GetAllCells(cells, 2);
  for (KyrCell* cell : cells) {
    auto* face = static_cast<KyrFace*>(cell);
    faces.Append(face);
    if (dynamic_cast<KyrAnalyticDraft*>(face->GetSurface())) walls.Append(face);
    auto* plane = dynamic_cast<KyrPlane*>(face->GetSurface());
    if (plane && std::fabs(plane->GetNormal().GetZ()) == 1 &&
        std::fabs(plane->GetOrigin().GetZ() - floor) < 1e-12)
      floorFace = face;
  }
  ASSERT_EQ(walls.Size(), 4);
  ASSERT_NE(floorFace, nullptr);

  configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, pocket));
  ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
  auto* agent = new KyrDraftRecognizer;
  KyrDeclarativeManifoldAgent* held = agent;
  ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  ForgetOwedMembersMet();
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent->SortFacesImplementation(faces, seeds), 0);
  ASSERT_EQ(seeds.Size(), 4);
  EXPECT_EQ(faces.Size(), 7) << "the walls leave the list";
  agent->RecoverLogicalPlanarDraftDataFromNeutralFaces(
      seeds, factory_.GetTolerance().GetAngleTolerance(), 0.0);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  const double angle = std::fabs(row.angle) * std::numbers::pi / 180.0;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    KyrGMLiveDraftPiece* piece = seeds[k]->GetAsDraftPiece();
    ASSERT_NE(piece, nullptr);
    KyrListPtrKyrFace rep;
    piece->GetRep(rep);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_NE(walls.Locate(rep[1]), 0);
    KyrListPtrKyrCell neutral;
    ASSERT_TRUE(piece->HasNeutralCells(neutral));
    ASSERT_EQ(neutral.Size(), 1);
    EXPECT_EQ(neutral[1], static_cast<KyrCell*>(floorFace));
    double found = 0;
    KyrMathDirection direction;
    ASSERT_TRUE(piece->HasAngle(found));
    ASSERT_TRUE(piece->HasPullingDirection(direction));
    EXPECT_NEAR(found, angle, 1e-12);
    EXPECT_NEAR(direction.GetX(), 0.0, 1e-12);
    EXPECT_NEAR(direction.GetY(), 0.0, 1e-12);
    EXPECT_NEAR(direction.GetZ(), -1.0, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrDraftedPocketRecognitionTest,
                         ::testing::ValuesIn({PocketRow{"ShallowAtFiveDegrees", 3, 1, -5},
                                              PocketRow{"DeepAtTenDegrees", 2, 4, -10}}),
                         [](const ::testing::TestParamInfo<PocketRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

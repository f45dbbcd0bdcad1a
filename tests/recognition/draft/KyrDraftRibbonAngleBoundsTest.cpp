// The angle bounds of the draft agent at the edges of the window in which draft ribbon
// manifolds are still made, and the grouping tolerances that the run's candidate pulling
// directions narrow.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftManifold.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

namespace {

// The agent's bound and the piece's angle, each as base + tolerance steps t + epsilon steps e
// of the factory's tolerance object.
struct BoundRow {
  const char* name;
  bool maximum;  // the bound set is the maximum angle, else the minimum
  double bound;  // its value, radians
  int tSteps;    // the piece's angle is bound + tSteps * t + eSteps * e
  int eSteps;
  int drafts;  // draft manifolds made
};

void PrintTo(const BoundRow& row, std::ostream* os) { *os << row.name; }

// The draft recognizer managing the closed cube, one cell manifold per face.
class DraftRibbonFixture : public kyr_test::DraftManagedTest {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;  // one cell manifold per face
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(
        *manager_, std::vector<KyrFace*>(faces_.begin(), faces_.end()), agent_));
    ASSERT_NO_FATAL_FAILURE(kyr_test::SortNoFaces(*agent_));
  }

  KyrListPtrKyrFace faces_;
  KyrDRepSeedsContainer container_;
};

class KyrDraftRibbonAngleBoundsTest : public DraftRibbonFixture,
                                      public ::testing::WithParamInterface<BoundRow> {};

// A complete piece on the face y = 0 of the cube, neutral face z = 0, pulled along z, whose
// angle sits on or just past the agent's bound: on the bound (maximum + t, minimum - e) the
// draft is made, one epsilon further it is not.
TEST_P(KyrDraftRibbonAngleBoundsTest, DraftsOnTheBoundAreKeptPastItDropped) {
  const BoundRow& row = GetParam();
  const double t = factory_.GetTolerance().GetAngleTolerance();
  const double e = factory_.GetTolerance().GetEpsgForLengthTest();
  if (row.maximum) {
    agent_->SetMaximumAngle(row.bound);
  } else {
    agent_->SetMinimumAngle(row.bound);
  }
  const double angle = row.bound + row.tSteps * t + row.eSteps * e;
  KyrListPtrKyrFace rep;
  rep.Append(faces_[3]);
  auto* piece = new KyrGMLiveDraftPiece(0, rep);
  KyrListPtrKyrCell neutral;
  neutral.Append(faces_[1]);
  piece->SetData(angle, KyrMathDirection(0, 0, 1), neutral);
  piece->SetDetectionType(2);
  container_.AddRecogPrimitive(piece);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(piece);

  KyrListPtrKyrDeclarativeManifold created;
  ASSERT_EQ(agent_->CreateRibbonManifolds(created, seeds), 0);
  ASSERT_EQ(created.Size(), row.drafts);
  if (row.drafts == 1) {
    KyrDraftManifold* draft = created[1]->GetAsDraftManifold();
    ASSERT_NE(draft, nullptr);
    double made = 0.0;
    ASSERT_TRUE(draft->GetDraftAngle(made));
    EXPECT_EQ(made, angle);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

const BoundRow kBoundRows[] = {
    {"MaximumPlusTolerance_Kept", true, 0.2, 1, 0, 1},
    {"MaximumPlusToleranceAndTwoEpsilons_Dropped", true, 0.2, 1, 2, 0},
    {"BelowTheMaximum_Kept", true, 0.2, 0, -1, 1},
    {"MinimumMinusEpsilon_Kept", false, 0.1, 0, -1, 1},
    {"MinimumMinusTwoEpsilons_Dropped", false, 0.1, 0, -2, 0},
    {"AboveTheMinimum_Kept", false, 0.1, 1, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftRibbonAngleBoundsTest, ::testing::ValuesIn(kBoundRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two complete pieces, on the faces y = 0 and y = 1, neutral face z = 0, whose angles lie 0.7 t
// apart or whose directions make an angle of 0.5 t. Without candidate pulling directions the
// grouping tolerances are t: the two pieces form one group, whose angle is the mean of both and
// whose direction their normalised sum. With candidates the angle tolerance is t / 2 and the
// direction tolerance t / 10: each piece keeps its own angle and direction.
struct NarrowingRow {
  const char* name;
  double angleSteps;      // the second piece's angle: 0.2 + angleSteps * t
  double directionSteps;  // its direction turned about x by directionSteps * t from z
  bool candidates;        // the run has candidate pulling directions
  bool grouped;           // both drafts take one angle and direction
};

void PrintTo(const NarrowingRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftRibbonNarrowingTest : public DraftRibbonFixture,
                                    public ::testing::WithParamInterface<NarrowingRow> {};

TEST_P(KyrDraftRibbonNarrowingTest, CandidateDirectionsNarrowTheGrouping) {
  const NarrowingRow& row = GetParam();
  const double t = factory_.GetTolerance().GetAngleTolerance();
  if (row.candidates) {
    agent_->GetPullingDirectionCandidatesList().Append(KyrMathDirection(0, 0, 1));
  }
  const double turn = row.directionSteps * t;
  const double angles[2] = {0.2, 0.2 + row.angleSteps * t};
  const KyrMathDirection directions[2] = {KyrMathDirection(0, 0, 1),
                                          KyrMathDirection(0, -std::sin(turn), std::cos(turn))};
  KyrListPtrKyrDRepSeed seeds;
  KyrListPtrKyrCell neutral;
  neutral.Append(faces_[1]);
  for (int k = 0; k < 2; ++k) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[3 + k]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    piece->SetData(angles[k], directions[k], neutral);
    piece->SetDetectionType(2);
    container_.AddRecogPrimitive(piece);
    seeds.Append(piece);
  }
  KyrListPtrKyrDeclarativeManifold created;
  ASSERT_EQ(agent_->CreateRibbonManifolds(created, seeds), 0);
  ASSERT_EQ(created.Size(), 2) << "one draft per face: the faces meet at no smooth edge";
  for (KyrDeclarativeManifold* manifold : created) {
    KyrDraftManifold* draft = manifold->GetAsDraftManifold();
    ASSERT_NE(draft, nullptr);
    KyrListPtrKyrCellManifold cms;
    draft->GetCellManifolds(cms);
    ASSERT_EQ(cms.Size(), 1);
    KyrListPtrKyrCell cells;
    cms[1]->GetCells(cells);
    ASSERT_EQ(cells.Size(), 1);
    const int k = cells[1] == static_cast<KyrCell*>(faces_[3]) ? 0 : 1;
    double angle = 0.0;
    ASSERT_TRUE(draft->GetDraftAngle(angle));
    EXPECT_NEAR(angle, row.grouped ? (angles[0] + angles[1]) / 2.0 : angles[k], 1e-15) << k;
    double pull[3] = {0, 0, 0};
    ASSERT_TRUE(draft->GetPullingDirection(pull));
    const double half = row.grouped ? turn / 2.0 : (k == 0 ? 0.0 : turn);
    EXPECT_NEAR(pull[1], -std::sin(half), 1e-12) << k;
    EXPECT_NEAR(pull[2], std::cos(half), 1e-12) << k;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

const NarrowingRow kNarrowingRows[] = {
    {"AnglesWithinTheTolerance_OneGroup", 0.7, 0.0, false, true},
    {"AnglesWithinTheTolerance_CandidatesSplitThem", 0.7, 0.0, true, false},
    {"DirectionsWithinTheTolerance_OneGroup", 0.0, 0.5, false, true},
    {"DirectionsWithinTheTolerance_CandidatesSplitThem", 0.0, 0.5, true, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftRibbonNarrowingTest, ::testing::ValuesIn(kNarrowingRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

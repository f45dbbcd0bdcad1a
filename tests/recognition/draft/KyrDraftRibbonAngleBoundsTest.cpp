// The angle bounds of the draft agent at the edges of the window in which draft ribbon
// manifolds are still made.

#include <gtest/gtest.h>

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

class KyrDraftRibbonAngleBoundsTest : public kyr_test::DraftManagedTest,
                                      public ::testing::WithParamInterface<BoundRow> {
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

}  // namespace

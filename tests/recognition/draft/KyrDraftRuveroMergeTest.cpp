// The merge of two drafts that meet on one planar face, on an open box: the bottom face is
// bounded only by the four side faces, which two drafts share.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftManifold.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrLiveBody.h"

namespace {

// The bottom z = 0 and the four sides of the unit cube, without top.
enum BoxFace { kBottom = 0, kFront, kBack, kLeft, kRight };

struct RuveroRow {
  const char* name;
  std::vector<BoxFace> first, second;  // drafted faces of the two drafts
  double secondAngleOffset;            // in sharp-angle tolerances
  bool merged;
};

void PrintTo(const RuveroRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftRuveroMergeTest : public kyr_test::DraftManagedTest,
                                public ::testing::WithParamInterface<RuveroRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const std::vector<std::vector<std::pair<double, double>>> square = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // Each face's (u, v) axes make u x v point outwards.
    faces_ = kyr_test::InOneShell(brep_, {brep_.MakeFace(KyrMathPoint(0, 0, 0), y, x, square),
                                          brep_.MakeFace(KyrMathPoint(0, 0, 0), x, z, square),
                                          brep_.MakeFace(KyrMathPoint(0, 1, 0), z, x, square),
                                          brep_.MakeFace(KyrMathPoint(0, 0, 0), z, y, square),
                                          brep_.MakeFace(KyrMathPoint(1, 0, 0), y, z, square)});
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, faces_, agent_, &live_));
    KyrDeclarativeContext* context =
        KyrDeclarativeContext::KyrCreateDeclarativeContext(0, configuration_, &factory_);
    context->SetBound(KyrRecognitionBounds::kDraftNeutralAngleMax, 0.05);
    agent_->SetDeclarativeContext(context);
    context->Release();
    ASSERT_NO_FATAL_FAILURE(kyr_test::SortNoFaces(*agent_));  // fills the planar table
  }
  KyrListPtrKyrCellManifold Manifolds(const std::vector<BoxFace>& names) {
    KyrListPtrKyrFace faces;
    for (BoxFace f : names) faces.Append(faces_[f]);
    KyrListPtrKyrCellManifold cms;
    KyrGMTessformUtilities::GetCellManifolds(faces, live_, cms);
    return cms;
  }
  KyrDraftManifold* Draft(const std::vector<BoxFace>& drafted, double angle) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    const double v[3] = {0, 0, 1};
    draft->SetDraftData(Manifolds(drafted), Manifolds({}), Manifolds({}), 0, 0, v, angle, 0);
    return draft;
  }
  bool OnLiveBody(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrDeclarativeManifold all;
    live_->GetDeclarativeManifolds(all);
    return all.Locate(manifold) != 0;
  }

  std::vector<KyrFace*> faces_;
};

// Two drafts along z with one angle whose faces bound the bottom all round merge into one draft
// neutral on the bottom; angles apart by more than the tolerance, or a side of the bottom owned
// by neither draft, give no merge.
TEST_P(KyrDraftRuveroMergeTest, DraftsMeetingOnOnePlane) {
  const RuveroRow& row = GetParam();
  const double t = factory_.GetTolerance().GetAngleTolerance();
  KyrDraftManifold* first = Draft(row.first, 0.1);
  KyrDraftManifold* second = Draft(row.second, 0.1 + row.secondAngleOffset * t);
  KyrListPtrKyrCellManifold plane;
  EXPECT_EQ(agent_->HaveRuveroTopology(first, second, brep_.BodyItf(), t, plane), row.merged);
  KyrListPtrKyrDeclarativeManifold list;
  list.Append(first);
  list.Append(second);
  ASSERT_EQ(agent_->MergeRuveroDrafts(list), 0);
  ASSERT_EQ(list.Size(), row.merged ? 1 : 2);
  EXPECT_EQ(list[1], first);
  EXPECT_EQ(OnLiveBody(second), !row.merged);
  if (row.merged) {
    ASSERT_EQ(plane.Size(), 1);
    KyrListPtrKyrCellManifold cms, neutral;
    first->GetCellManifolds(cms);
    EXPECT_EQ(cms.Size(), static_cast<int>(row.first.size() + row.second.size()));
    ASSERT_TRUE(first->GetNeutralContexts(neutral));
    EXPECT_EQ(neutral, Manifolds({kBottom}));
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

const RuveroRow kRuveroRows[] = {
    {"BoundedAllRound_Merge", {kFront, kRight}, {kBack, kLeft}, 0.0, true},
    {"AnglesApart_NoMerge", {kFront, kRight}, {kBack, kLeft}, 1.5, false},
    {"AThirdFaceBoundsThePlane_NoMerge", {kFront, kRight}, {kBack}, 0.0, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftRuveroMergeTest, ::testing::ValuesIn(kRuveroRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

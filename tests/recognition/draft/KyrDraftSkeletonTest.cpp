// The completion of the draft skeleton on a strip of three coplanar faces: two drafts of one
// skin become one, and the unaffected faces of a draft cut its skin.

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
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

using kyr_test::N;
using kyr_test::P0;
using kyr_test::P1;
using kyr_test::P2;
using kyr_test::StripFace;

class KyrDraftSkeletonTest : public kyr_test::DraftStripTest {
 protected:
  void SetUp() override { SetUpStrip(true); }
  // A draft along y at 0.1 on `drafted`, neutral on N, with the unaffected faces given and
  // iso type U on each drafted face.
  KyrDraftManifold* Draft(std::initializer_list<StripFace> drafted,
                          std::initializer_list<StripFace> unaffected = {}) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    const double v[3] = {0, 1, 0};
    draft->SetDraftData(Manifolds(drafted), Manifolds({N}), Manifolds(unaffected), 0, 0, v, 0.1, 0);
    KyrListValShort iso;
    for (std::size_t i = 0; i < drafted.size(); ++i) iso.Append(1);
    KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(draft, false, iso);
    return draft;
  }
  bool OnLiveBody(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrDeclarativeManifold all;
    live_->GetDeclarativeManifolds(all);
    return all.Locate(manifold) != 0;
  }
  static std::vector<KyrFace*> FacesOf(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrCellManifold cms;
    manifold->GetAsDraftManifold()->GetCellManifolds(cms);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cms, faces);
    return std::vector<KyrFace*>(faces.begin(), faces.end());
  }
};

// Two adjacent drafts with one draft datum, on P0 and P1: one new draft over the whole strip
// replaces both, in the list and on the live body.
TEST_F(KyrDraftSkeletonTest, TwoAdjacentCompatibleDrafts_BecomeOne) {
  KyrDraftManifold* first = Draft({P0});
  KyrDraftManifold* second = Draft({P1});
  KyrListPtrKyrDeclarativeManifold list, created;
  list.Append(first);
  list.Append(second);
  ASSERT_EQ(agent_->CompleteDraftSkeleton(list, created), 0);
  ASSERT_EQ(created.Size(), 1);
  EXPECT_EQ(list.Locate(first), 0);
  EXPECT_EQ(list.Locate(second), 0);
  EXPECT_FALSE(OnLiveBody(first));
  EXPECT_FALSE(OnLiveBody(second));
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], created[1]);
  const std::vector<KyrFace*> faces = FacesOf(created[1]);
  EXPECT_EQ(faces.size(), 3u) << "the whole smooth skin";
  double angle = 0.0;
  ASSERT_TRUE(created[1]->GetAsDraftManifold()->GetDraftAngle(angle));
  EXPECT_NEAR(angle, 0.1, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The unaffected faces leave the skin; of what remains only the parts touching the draft's own
// faces count: P1 unaffected cuts P2 off, P2 unaffected leaves P0 and P1 together.
struct UnaffectedRow {
  const char* name;
  StripFace unaffected;
  int grownTo;  // faces of the new draft, 0 for none
};

void PrintTo(const UnaffectedRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftSkeletonUnaffectedTest : public KyrDraftSkeletonTest,
                                       public ::testing::WithParamInterface<UnaffectedRow> {};

TEST_P(KyrDraftSkeletonUnaffectedTest, UnaffectedFacesCutTheSkin) {
  const UnaffectedRow& row = GetParam();
  KyrDraftManifold* draft = Draft({P0}, {row.unaffected});
  KyrListPtrKyrDeclarativeManifold list, created;
  list.Append(draft);
  ASSERT_EQ(agent_->CompleteDraftSkeleton(list, created), 0);
  ASSERT_EQ(created.Size(), row.grownTo == 0 ? 0 : 1);
  if (row.grownTo == 0) {
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list[1], draft);
    EXPECT_TRUE(OnLiveBody(draft));
  } else {
    const std::vector<KyrFace*> faces = FacesOf(created[1]);
    EXPECT_EQ(static_cast<int>(faces.size()), row.grownTo);
    for (KyrFace* face : faces) EXPECT_NE(face, faces_[row.unaffected]);
    EXPECT_FALSE(OnLiveBody(draft));
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

const UnaffectedRow kUnaffectedRows[] = {
    {"MiddleFaceUnaffected_NothingLeftToAdd", P1, 0},
    {"LastFaceUnaffected_GrowsOverTheMiddle", P2, 2},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftSkeletonUnaffectedTest, ::testing::ValuesIn(kUnaffectedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

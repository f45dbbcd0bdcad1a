// The frontier of a draft's compatible smooth skin on a draft face of four smooth sides: the
// edges along the draft's iso direction are candidates, the one most along it is the best, and a
// candidate on a side next to the best one's is no frontier; a candidate on the opposite side is.
// The draft is the quadrilateral A of the plane z = 0, pulled along y with iso type U; the
// triangle E of the same plane continues it smoothly across one slanted edge of A.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrDraftManifold.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrLiveBody.h"
#include "recognition/KyrTestDraftAgentBody.h"

namespace {

using Loop = std::vector<std::pair<double, double>>;

struct SidesRow {
  const char* name;
  Loop draft;       // A, counter-clockwise in (x, y); its left edge x = 0 is the best candidate
  Loop neighbour;   // E, across a slanted edge of A
  bool reached;     // E joins the skin
};

void PrintTo(const SidesRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftCompatibleSkinSidesTest : public kyr_test::DraftManagedTest,
                                        public ::testing::WithParamInterface<SidesRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    const SidesRow& row = GetParam();
    faces_ = kyr_test::InOneShell(brep_, {brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {row.draft}),
                                          brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y,
                                                         {row.neighbour})});
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, faces_, agent_, &live_));
    ASSERT_NO_FATAL_FAILURE(kyr_test::SortNoFaces(*agent_));
    for (KyrFace* face : faces_) EXPECT_FALSE(agent_->IsAFillet(face));
  }
  void TearDown() override {
    kyr_test::DraftManagedTest::TearDown();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  std::vector<KyrFace*> faces_;
};

TEST_P(KyrDraftCompatibleSkinSidesTest, TheFrontierLeavesTheSidesNextToTheBest) {
  const SidesRow& row = GetParam();
  KyrListPtrKyrFace drafted;
  drafted.Append(faces_[0]);
  KyrListPtrKyrCellManifold cms, none;
  KyrGMTessformUtilities::GetCellManifolds(drafted, live_, cms);
  ASSERT_EQ(cms.Size(), 1);
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  const double pulling[3] = {0.0, 1.0, 0.0};
  draft->SetDraftData(cms, none, none, 0, 0, pulling, 0.1, 0);
  KyrListValShort iso;
  iso.Append(1);
  KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(draft, false, iso);

  KyrListPtrKyrFace skin;
  agent_->GetDraftCompatibleSmoothSkin(draft, skin);
  EXPECT_NE(skin.Locate(faces_[0]), 0);
  EXPECT_EQ(skin.Locate(faces_[1]) != 0, row.reached);
  EXPECT_EQ(skin.Size(), row.reached ? 2 : 1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A: (0, 0), (0.6, -1), (2, 1), (0, 1): its bottom edge (0, 0)-(0.6, -1) leans along y (0.6 of
// u for 1 of v) next to the left edge; E below it. A2: (0, 0), (1, 0), (1.6, 1), (0, 1): its
// right edge leans the same way opposite the left edge; E to its right.
const SidesRow kSidesRows[] = {
    {"NextToTheBestSide_NoFrontier",
     {{0, 0}, {0.6, -1}, {2, 1}, {0, 1}},
     {{0, 0}, {-0.5, -1}, {0.6, -1}},
     false},
    {"OppositeTheBestSide_Frontier",
     {{0, 0}, {1, 0}, {1.6, 1}, {0, 1}},
     {{1, 0}, {2, 0}, {1.6, 1}},
     true},
};
INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftCompatibleSkinSidesTest, ::testing::ValuesIn(kSidesRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The boxed-face rule of the illegal-draft filter on a flat grid of unit squares: a four-sided
// drafted face whose neutral faces touch two opposite sides is illegal, two adjacent sides are
// not.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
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
#include "live/KyrLiveBody.h"

namespace {

using Square = std::pair<int, int>;

struct BoxedRow {
  const char* name;
  std::vector<Square> neutral;  // one smooth skin of squares around the drafted (1, 1)
  bool legal;
};

void PrintTo(const BoxedRow& row, std::ostream* os) { *os << row.name; }

// The unit squares (i, j), i in [0, 3), j in [0, 4), of the plane z = 0 in one shell, one cell
// manifold each; the draft is on the square (1, 1).
class KyrDraftBoxedFaceTest : public kyr_test::DraftManagedTest,
                              public ::testing::WithParamInterface<BoxedRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    std::vector<KyrVqFace*> made;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j)
        made.push_back(
            brep_.MakeFace(KyrMathPoint(i, j, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    }
    const std::vector<KyrFace*> faces = kyr_test::InOneShell(brep_, made);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) squares_[i][j] = faces[static_cast<size_t>(4 * i + j)];
    }
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, faces, agent_, &live_));
  }
  KyrListPtrKyrCellManifold Manifolds(const std::vector<Square>& squares) {
    KyrListPtrKyrFace faces;
    for (const auto& [i, j] : squares) faces.Append(squares_[i][j]);
    KyrListPtrKyrCellManifold cms;
    KyrGMTessformUtilities::GetCellManifolds(faces, live_, cms);
    return cms;
  }
  bool OnLiveBody(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrDeclarativeManifold all;
    live_->GetDeclarativeManifolds(all);
    return all.Locate(manifold) != 0;
  }

  KyrFace* squares_[3][4] = {};
};

TEST_P(KyrDraftBoxedFaceTest, NeutralFacesOnTwoSidesOfAFourSidedFace) {
  const BoxedRow& row = GetParam();
  KyrDraftManifold* draft = live_->CreateDraftManifold();
  const double z[3] = {0, 0, 1};
  draft->SetDraftData(Manifolds({{1, 1}}), Manifolds(row.neutral), Manifolds({}), 0, 0, z, 0.1, 0);
  KyrListPtrKyrDeclarativeManifold list;
  list.Append(draft);
  ASSERT_EQ(agent_->FilterIllegalDraftManifolds(list), 0);
  EXPECT_EQ(list.Size(), row.legal ? 1 : 0);
  EXPECT_EQ(OnLiveBody(draft), row.legal);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

const BoxedRow kBoxedRows[] = {
    // Left (0, 1) and right (2, 1) of the draft, joined over the top row.
    {"OppositeSides_Illegal", {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2}, {2, 1}}, false},
    // Left (0, 1) and top (1, 2), joined at the corner square (0, 2).
    {"AdjacentSides_Legal", {{0, 1}, {0, 2}, {1, 2}}, true},
    {"OneSide_Legal", {{0, 1}}, true},
    // Left, top and right.
    {"ThreeSides_Illegal", {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftBoxedFaceTest, ::testing::ValuesIn(kBoxedRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

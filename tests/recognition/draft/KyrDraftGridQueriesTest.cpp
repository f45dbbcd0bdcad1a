// Face queries of the draft agents on a flat grid of unit squares: the strict bound of a planar
// neutral candidate, and which face sets are linear skins.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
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
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"

namespace {

// The unit squares of the plane z = 0 with lower corners (0, 0), (1, 0), (2, 0), (0, 1) and
// (1, 1), in that order, in one shell.
const std::pair<int, int> kSquares[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};

class KyrDraftGridQueriesTest : public kyr_test::DraftAgentTest {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    std::vector<KyrVqFace*> made;
    for (const auto& [i, j] : kSquares)
      made.push_back(
          brep_.MakeFace(KyrMathPoint(i, j, 0), x, y, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces_ = kyr_test::InOneShell(brep_, made);
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;  // no cell manifold made
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, {}, agent_));
    ASSERT_NO_FATAL_FAILURE(kyr_test::SortNoFaces(*agent_));  // fills the planar table
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
  }
  KyrListPtrKyrFace Faces(std::initializer_list<int> positions) const {
    KyrListPtrKyrFace list;
    for (int i : positions) list.Append(faces_[static_cast<std::size_t>(i)]);
    return list;
  }
};

// A planar candidate whose normal lies along the pulling direction makes the angle 0 with it:
// with a maximum neutral angle of 0 it is valid only when the tolerance is above 0, the bound
// being strict.
TEST_F(KyrDraftGridQueriesTest, PlanarNeutralCandidate_TheBoundIsStrict) {
  KyrDeclarativeContext* context =
      KyrDeclarativeContext::KyrCreateDeclarativeContext(0, configuration_, &factory_);
  context->SetBound(KyrRecognitionBounds::kDraftNeutralAngleMax, 0.0);
  agent_->SetDeclarativeContext(context);
  context->Release();
  auto* piece = new KyrGMLiveDraftPiece(0, Faces({0}));
  piece->SetPullingDirection(KyrMathDirection(0, 0, -1));
  container_.AddRecogPrimitive(piece);
  EXPECT_FALSE(agent_->IsValidNeutralFace(piece, faces_[1], 0.0)) << "0 is not below 0 + 0";
  EXPECT_TRUE(agent_->IsValidNeutralFace(piece, faces_[1], 1e-9));
  auto* noDirection = new KyrGMLiveDraftPiece(0, Faces({0}));
  container_.AddRecogPrimitive(noDirection);
  EXPECT_FALSE(agent_->IsValidNeutralFace(noDirection, faces_[1], 1e-9));
  EXPECT_TRUE(NoOwedMemberMet());
}

struct LinearRow {
  const char* name;
  std::vector<int> squares;
  bool linear;
};

void PrintTo(const LinearRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftLinearSkinTest : public KyrDraftGridQueriesTest,
                               public ::testing::WithParamInterface<LinearRow> {};

TEST_P(KyrDraftLinearSkinTest, ChainsRingsAndTrees) {
  const LinearRow& row = GetParam();
  KyrListPtrKyrFace faces;
  for (int i : row.squares) faces.Append(faces_[static_cast<std::size_t>(i)]);
  EXPECT_EQ(agent_->IsLinearSkin(faces), row.linear);
  EXPECT_TRUE(NoOwedMemberMet());
}

const LinearRow kLinearRows[] = {
    {"OneFace", {2}, true},
    {"ChainOfThree", {0, 1, 2}, true},
    {"RingOfFour", {0, 1, 4, 3}, true},
    {"TOfFour", {0, 1, 2, 4}, true},
    {"LoopWithATail", {0, 1, 2, 3, 4}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftLinearSkinTest, ::testing::ValuesIn(kLinearRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The cell-manifold attribute manager: the entries it keeps for its live body and the refusal
// of a second entry when checking.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "../live/KyrLiveBodyFixture.h"
#include "KyrCellManifoldAttributeManager.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrCellManifold.h"

namespace {

// The cube's live body with a cell manifold on face 0, and a second live body on another cube.
class KyrCellManifoldAttributeManagerTest : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeLiveBody());
    a_ = MakeFaceManifold(0);
    ASSERT_NE(a_, nullptr);
    other_.MakeClosedCube();
    otherLive_ = KyrLiveBodyOrx::CreateLiveBody(other_.BodyItf(), nullptr);
    ASSERT_NE(otherLive_, nullptr);
    ForgetOwedMembersMet();
  }
  KyrCellManifold* a_ = nullptr;
  KyrTestBrep other_{factory_};
  KyrLiveBody* otherLive_ = nullptr;
};

// Checking refuses a second entry of the live body on a cell, even for the same cell manifold;
// a cell attached for another live body has no cell manifold for this one.
TEST_F(KyrCellManifoldAttributeManagerTest, CheckAndOtherLiveBody) {
  KyrCellManifoldAttributeManager manager;
  manager.SetLiveBody(live_);
  manager.AttachCellManifoldToKyrCell(a_, Face(0), 1);
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(KyrTestModel::CodeOf([&] { manager.AttachCellManifoldToKyrCell(a_, Face(0), 1); }),
            0x2000a);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(text.find("Throw in KyrLiveBody::AddCellManifold : Cell#"), std::string::npos)
      << text;
  EXPECT_EQ(manager.GetCellManifold(Face(0)), a_);
  KyrCellManifoldAttributeManager other;
  other.SetLiveBody(otherLive_);
  EXPECT_EQ(other.GetCellManifold(Face(0)), nullptr);
  KyrCellManifoldAttributeManager without;
  EXPECT_EQ(without.GetCellManifold(Face(0)), nullptr);
}

// What GetCellManifold answers for a cell, by whether the manager works for a live body and
// which face was attached: an attachment is read only under the live body it is kept for.
struct LookupRow {
  const char* name;
  bool liveBody;
  int attachedFace;  // -1: nothing attached
  int askedFace;
  bool answersTheManifold;
};

void PrintTo(const LookupRow& row, std::ostream* os) { *os << row.name; }

class KyrCellManifoldAttributeManagerLookupTest : public KyrCellManifoldAttributeManagerTest,
                                                  public ::testing::WithParamInterface<LookupRow> {
};

TEST_P(KyrCellManifoldAttributeManagerLookupTest, GetCellManifold_AnswersOnlyUnderItsLiveBody) {
  const LookupRow& row = GetParam();
  KyrCellManifoldAttributeManager manager;
  if (row.liveBody) manager.SetLiveBody(live_);
  if (row.attachedFace >= 0) manager.AttachCellManifoldToKyrCell(a_, Face(row.attachedFace), 0);
  EXPECT_EQ(manager.GetCellManifold(Face(row.askedFace)), row.answersTheManifold ? a_ : nullptr);
  EXPECT_EQ(manager.GetCellManifold(nullptr), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCellManifoldAttributeManagerLookupTest,
    ::testing::Values(LookupRow{"AttachedUnderItsLiveBody", true, 0, 0, true},
                      LookupRow{"AttachedWithNoLiveBody", false, 0, 0, false},
                      LookupRow{"NothingAttached", true, -1, 0, false},
                      LookupRow{"AnotherFaceAttached", true, 0, 1, false},
                      LookupRow{"AnotherFaceAttachedNoLiveBody", false, 0, 1, false}),
    [](const ::testing::TestParamInfo<LookupRow>& info) { return std::string(info.param.name); });

}  // namespace

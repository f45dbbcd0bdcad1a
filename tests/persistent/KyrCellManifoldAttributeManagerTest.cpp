// The cell-manifold attribute manager: the entries it keeps for its live body and the refusal
// of a second entry when checking.

#include <gtest/gtest.h>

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

}  // namespace

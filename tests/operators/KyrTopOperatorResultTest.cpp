// The result of an operator whose freeze mode is On: GetResult completes and freezes it on the
// operator's behalf, at the operator's level of "BodyCompleted", and reorders its shells when
// the reordering switch asks for it at completion (bit 8).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The level the operator's configuration gives "BodyCompleted", apart from its general level.
constexpr int kOperatorsCompletedLevel = 777;

std::vector<KyrVqFace*> FacesOf(const KyrVqShell* shell) {
  std::vector<KyrVqFace*> faces;
  for (int i = 1; i <= shell->GetNbFaces(); ++i) faces.push_back(shell->GetFaceImpl(i));
  return faces;
}

class KyrTopOperatorResult : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    configuration_->SetOrxLevel("BodyCompleted", kOperatorsCompletedLevel);
    shell_ = brep_.MakeOpenShell();
    facesBefore_ = FacesOf(shell_);
  }
  void TearDown() override {
    KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(-1);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs an operator of freeze mode `mode` that gives the fixture's body as result, and answers
  // its GetResult.
  KyrBody* RunAndGetResult(KyrBodyFreezeMode mode) {
    auto* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_), mode);
    op->Ext()->bodyToBuild = brep_.BodyItf();
    EXPECT_EQ(op->Run(), 0);
    KyrBody* result = op->GetResult();
    op->Release();
    return result;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrVqShell* shell_ = nullptr;
  std::vector<KyrVqFace*> facesBefore_;
};

TEST_F(KyrTopOperatorResult, FreezeModeOn_CompletesAtTheOperatorsLevel) {
  KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(0);
  ASSERT_EQ(RunAndGetResult(KyrBodyFreezeMode_On), brep_.BodyItf());
  KyrVqBody* body = brep_.Body();
  EXPECT_TRUE(body->HasBeenCompletedAsNoMoreModifiable());
  EXPECT_EQ(body->GetCompletedLevel(), kOperatorsCompletedLevel);
  EXPECT_EQ(FacesOf(shell_), facesBefore_);
  EXPECT_FALSE(KyrOrxTopoVqMODEL::IsReorderedShell(shell_));
}

TEST_F(KyrTopOperatorResult, FreezeModeOff_LeavesTheResultOpen) {
  KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(8);
  ASSERT_EQ(RunAndGetResult(KyrBodyFreezeMode_Off), brep_.BodyItf());
  KyrVqBody* body = brep_.Body();
  EXPECT_FALSE(body->HasBeenCompletedAsNoMoreModifiable());
  EXPECT_EQ(body->GetCompletedLevel(), -1);
  EXPECT_EQ(FacesOf(shell_), facesBefore_);
}

struct ReorderRow {
  const char* name;
  int activation;  // the value of "KyrTopOperator_ReOrderShells_Activation"
  bool reordered;  // whether the completion reorders the shells
};
void PrintTo(const ReorderRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorResultReorder : public KyrTopOperatorResult,
                                    public ::testing::WithParamInterface<ReorderRow> {};

// Only bit 8 concerns the completion (bit 2 is the stream's; bit 4, the after-run's, is left
// out so that no other step reorders). A reordered shell holds its faces in the reordering's
// permutation (the reversed order) and is marked, so that a second GetResult leaves it alone.
TEST_P(KyrTopOperatorResultReorder, GetResult_ReordersTheShellsWhenTheSwitchAsks) {
  const ReorderRow& row = GetParam();
  KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(row.activation);
  auto* op = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
  op->Ext()->bodyToBuild = brep_.BodyItf();
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetResult(), brep_.BodyItf());
  const std::vector<KyrVqFace*> reversed(facesBefore_.rbegin(), facesBefore_.rend());
  EXPECT_EQ(FacesOf(shell_), row.reordered ? reversed : facesBefore_);
  EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedShell(shell_), row.reordered);
  EXPECT_EQ(brep_.Body()->GetCompletedLevel(), kOperatorsCompletedLevel);
  ASSERT_EQ(op->GetResult(), brep_.BodyItf());
  EXPECT_EQ(FacesOf(shell_), row.reordered ? reversed : facesBefore_);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Switch, KyrTopOperatorResultReorder,
                         ::testing::Values(ReorderRow{"Off", 0, false},
                                           ReorderRow{"StreamBitOnly", 2, false},
                                           ReorderRow{"CompletionBit", 8, true},
                                           ReorderRow{"StreamAndCompletionBits", 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

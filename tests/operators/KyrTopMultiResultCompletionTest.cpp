// The results a multi-result operator adds to its table are completed and frozen as the single
// result of an operator is when it is read: at the level of "BodyCompleted" of the operator's
// configuration, with the reordering of shells the completion switch asks for, and only when
// the operator's freeze mode is On.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopMultiResult.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// The level the operator's configuration gives "BodyCompleted", apart from its general level.
constexpr int kOperatorsCompletedLevel = 613;

std::vector<KyrVqFace*> FacesOf(const KyrVqShell* shell) {
  std::vector<KyrVqFace*> faces;
  for (int i = 1; i <= shell->GetNbFaces(); ++i) faces.push_back(shell->GetFaceImpl(i));
  return faces;
}

class CompletingMultiResult : public KyrTopMultiResult {
 public:
  CompletingMultiResult(KyrGeoFactory* factory, const KyrTopData& data, KyrBodyFreezeMode mode)
      : KyrTopMultiResult(true, factory, &data, mode, nullptr, "CompletingMulti") {}
  using KyrTopMultiResult::AddResults;
};

struct CompletionRow {
  const char* name;
  KyrBodyFreezeMode mode;
  int reorderActivation;  // the value of "KyrTopOperator_ReOrderShells_Activation"
  bool completed;         // whether the added results are completed and frozen
  bool reordered;         // whether their shells are reordered
};
void PrintTo(const CompletionRow& row, std::ostream* os) { *os << row.name; }

class KyrTopMultiResultCompletion : public ::testing::TestWithParam<CompletionRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    configuration_->SetOrxLevel("BodyCompleted", kOperatorsCompletedLevel);
  }
  void TearDown() override {
    KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(-1);
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Both results of one addition are treated alike, each body on its own shell.
TEST_P(KyrTopMultiResultCompletion, AddResults_CompletesEachBodyAsTheSingleResultIs) {
  const CompletionRow& row = GetParam();
  KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(row.reorderActivation);
  KyrTestBrep first(factory_);
  KyrTestBrep second(factory_);
  KyrVqShell* shells[2] = {first.MakeOpenShell(), second.MakeOpenShell()};
  const std::vector<KyrVqFace*> before[2] = {FacesOf(shells[0]), FacesOf(shells[1])};
  KyrVqBody* bodies[2] = {first.Body(), second.Body()};

  auto* op = new CompletingMultiResult(&factory_, KyrTopData(configuration_), row.mode);
  KyrBody* results[2] = {first.BodyItf(), second.BodyItf()};
  KyrOrxJournalList* journals[2] = {new KyrOrxJournalList(configuration_),
                                    new KyrOrxJournalList(configuration_)};
  op->AddResults(results, journals, 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bodies[i]->HasBeenCompletedAsNoMoreModifiable(), row.completed);
    EXPECT_EQ(bodies[i]->GetCompletedLevel(), row.completed ? kOperatorsCompletedLevel : -1);
    const std::vector<KyrVqFace*> reversed(before[i].rbegin(), before[i].rend());
    EXPECT_EQ(FacesOf(shells[i]), row.reordered ? reversed : before[i]);
    EXPECT_EQ(KyrOrxTopoVqMODEL::IsReorderedShell(shells[i]), row.reordered);
  }
  op->BeginningResult();
  while (op->NextResult()) op->GetResult();
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrTopMultiResultCompletion,
    ::testing::Values(
        CompletionRow{"On", KyrBodyFreezeMode_On, 0, true, false},
        CompletionRow{"OnWithCompletionReordering", KyrBodyFreezeMode_On, 8, true, true},
        CompletionRow{"Off", KyrBodyFreezeMode_Off, 8, false, false},
        CompletionRow{"NoCompletion", KyrBodyFreezeMode_NoCompletion, 8, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

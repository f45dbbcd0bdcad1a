// The volume-of-bodies check after a run turns each collision it finds into a warning of the
// operator, when the check operator lets warnings be made and the configuration is at the
// warning-mode level.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxVoBCheckOptions.h"
#include "KyrOrxVoBResult.h"
#include "KyrOrxVoBTool.h"
#include "KyrTestBrep.h"
#include "KyrTopOpInError.h"
#include "KyrTopRunSequencesFixture.h"
#include "KyrTopVoBOperator.h"

namespace {

using namespace KyrTopRunSequencesTesting;

struct VoBWarningRow {
  const char* name;
  bool overlapping;  // the two boxes of the result overlap
  bool warningsActive;
  int levelShift;  // of the warning-mode level named for the run, from its constant
  bool warned;  // one warning per flagged result, else none
};

void PrintTo(const VoBWarningRow& row, std::ostream* os) { *os << row.name; }

class KyrTopRunSequenceVoBWarning : public KyrTopRunSequences,
                                    public ::testing::WithParamInterface<VoBWarningRow> {};

TEST_P(KyrTopRunSequenceVoBWarning, AfterRun_OneWarningPerCollision) {
  const VoBWarningRow& row = GetParam();
  services_.unsmart = 0;
  KyrTestBrep brep(factory_);
  brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  const double from = row.overlapping ? 1 : 5;
  brep.MakeClosedBox(KyrMathPoint(from, from, from), KyrMathPoint(from + 2, from + 2, from + 2));
  configuration_->SetOrxLevel("Orx_Versionning_WarningMode_UseVoB",
                              KyrOrxVersionLevel_WarningMode_UseVoB + row.levelShift);
  TestOperator* op = MakeOperator();
  op->Ext()->body = brep.BodyItf();
  KyrTopData data(configuration_, nullptr);
  KyrOrxVoBCheckOptions options;
  options.intersectionBetweenCells = 1;
  KyrTopVoBOperatorProItf* vob =
      KyrCreateTopVoBOperatorProItf(&factory_, &data, brep.BodyItf(), options);
  ASSERT_NE(vob, nullptr);
  if (row.warningsActive) vob->ActivateVoBWarnings();
  op->Ext()->ReplaceVoBOperator(vob);

  ASSERT_EQ(op->Run(), 0);

  KyrTopOpInError* warning = op->GetWarning();
  int found = 0;
  if (warning) {
    for (KyrOrxDiagnosis* diagnosis : warning->GetDiagnosisList()) {
      if (diagnosis && diagnosis->GetMessageId() == "TopObInBoolWarningNonManifoldEdges_ERR_4704")
        ++found;
    }
    delete warning;
  }
  // The check operator stays with the operator; its results are read again to count them.
  ASSERT_EQ(op->Ext()->GetVoBOperator(), vob);
  KyrListPtrKyrOrxVoBResult results;
  vob->GetVoBResults(results);
  int flagged = 0;
  for (KyrOrxVoBResult* result : results) {
    if (result && (result->options.intersectionBetweenCells == 1 ||
                   result->options.geometricSelfIntersection == 1))
      ++flagged;
    delete result;
  }
  EXPECT_EQ(flagged > 0, row.overlapping);
  EXPECT_EQ(found, row.warned ? flagged : 0);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopRunSequenceVoBWarning,
    ::testing::Values(VoBWarningRow{"Collision_OneWarning", true, true, 0, true},
                      VoBWarningRow{"NoCollision_NoWarning", false, true, 0, false},
                      VoBWarningRow{"WarningsNotActive_NoWarning", true, false, 0, false},
                      VoBWarningRow{"BelowTheWarningModeLevel_NoWarning", true, true, -1, false}),
    [](const ::testing::TestParamInfo<VoBWarningRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCartesianPoint.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOperator.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTrace.h"
#include "KyrVqTools.h"

namespace {

// A test operator whose input cube `a_` (consumed, no-copy mode) becomes the cube `b_`, with the
// journal `journal_`; the standard outputs go to strings while a test runs.
class CubeIntoCube : public ::testing::Test {
 protected:
  // The configuration, the two cubes and the operator.
  void MakeOperator() {
    configuration_ = new KyrSoftwareConfiguration();
    a_.MakeClosedCube();
    b_.MakeClosedCube();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
    op_->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
    op_->SetResult(b_.BodyItf());
  }
  void ReleaseOperator() {
    op_->Release();
    configuration_->Release();
  }
  static KyrListPtrKyrCell Reporting(KyrBody* body) {
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(body, cells, 0);
    return cells;
  }
  // Journals the modification of `from` into `to`.
  void Modify(KyrIOrxObject* from, KyrIOrxObject* to) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(from);
    lasts.Append(to);
    journal_.Report(23, firsts, lasts);
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

// How the journal of the run departs from a sound one.
enum class Fault {
  None,
  MissingOrigin,
  CellNotInResult,
  UndefinedKind,
  DuplicatedOutput,
  GeometryBesideCells
};

struct JournalRow {
  const char* name;
  Fault fault;
  int expected;
  const char* verdictText;
  const char* standardText;
  const char* absentStandardText = nullptr;  // a text the standard output must not hold
};

void PrintTo(const JournalRow& row, std::ostream* os) { *os << row.name; }

// The cube-into-cube operator, its journal modifying each reporting cell of the input into the
// matching cell of the result, and a third cube `c_` whose cells no input or result holds.
class KyrTopOperatorJournalCheck : public CubeIntoCube,
                                   public ::testing::WithParamInterface<JournalRow> {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    MakeOperator();
    c_.MakeClosedCube();
  }
  void TearDown() override {
    ReleaseOperator();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  KyrTestBrep c_{factory_};
};

TEST_P(KyrTopOperatorJournalCheck, BasicCheckJournal_JudgesTheJournalAgainstTheResult) {
  const JournalRow& row = GetParam();
  const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
  const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
  const KyrListPtrKyrCell strangers = Reporting(c_.BodyItf());
  ASSERT_EQ(inputs.Size(), 6);
  ASSERT_EQ(outputs.Size(), inputs.Size());
  for (int i = 1; i <= outputs.Size(); ++i) {
    if (i == 1 && row.fault == Fault::MissingOrigin) continue;
    KyrIOrxObject* child = outputs[i];
    if (i == 1 && row.fault == Fault::CellNotInResult) child = strangers[1];
    if (i == 2 && row.fault == Fault::DuplicatedOutput) child = outputs[1];
    Modify(inputs[i], child);
  }
  if (row.fault == Fault::UndefinedKind) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(a_.BodyItf()->GetDomain(1));
    lasts.Append(b_.BodyItf()->GetDomain(1));
    journal_.Report(23, firsts, lasts);
  }
  if (row.fault == Fault::GeometryBesideCells) {
    // A journal of cells may also follow the geometry the cells lie on.
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    firsts.Append(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0))->GetInterface());
    lasts.Append(factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0))->GetInterface());
    journal_.Report(23, firsts, lasts);
  }

  KyrOrxOutput out;
  EXPECT_EQ(op_->BasicCheckJournal(0, &out), row.expected) << out.GetText();
  EXPECT_NE(out.GetText().find(row.verdictText), std::string::npos) << out.GetText();
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(row.standardText), std::string::npos)
      << KyrOrxOutput::GetOut().GetText();
  if (row.absentStandardText) {
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText().find(row.absentStandardText), std::string::npos)
        << KyrOrxOutput::GetOut().GetText();
  }
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->journalUnderCheck, nullptr) << "the journal is only borrowed by the check";
  EXPECT_EQ(data->journalCopy, nullptr);
  EXPECT_EQ(data->verdictOutput, nullptr) << "the caller's output is only borrowed too";
  EXPECT_EQ(data->detailOutput, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, KyrTopOperatorJournalCheck,
    ::testing::Values(
        JournalRow{"Sound", Fault::None, 0, "* Topological Report Checking completed : OK.", ""},
        JournalRow{"MissingOriginOfAResultCell", Fault::MissingOrigin, 1,
                   "The following cells could not be found in the Report : ", ""},
        JournalRow{"NamesACellOutsideTheResult", Fault::CellNotInResult, 1,
                   "The following output cells are not in the output bodies or not valid border"
                   " cells : ",
                   ""},
        JournalRow{"UndefinedKind", Fault::UndefinedKind, 1,
                   "* Topological Report Checking completed : * * * KO * * *",
                   "KyrTopOperator::BasicCheckJournal() : Undefined Journal <Standard> Kind"},
        JournalRow{"TwoItemsMakeOneCell", Fault::DuplicatedOutput, 1,
                   "* * * duplication in output scope (not supported by Generic Naming) ", ""},
        JournalRow{"GeometryBesideCells", Fault::GeometryBesideCells, 0,
                   "* Topological Report Checking completed : OK.", "", "Undefined Journal"}),
    [](const ::testing::TestParamInfo<JournalRow>& info) { return info.param.name; });

}  // namespace

namespace {

// The journal step of the replay's output check on the same operator, its inputs and outputs
// declared, its journal sound or making one result cell from two items. Run as a test scenario
// (the scenario gives an output for its reports), the check throws on the duplication instead of
// answering it, and the step says so; a scenario's names without its output do not make it one. The
// step's output lends itself to the check for that call only: a second step writes its whole report
// to its own output, not to the first one's.
struct StepRow {
  const char* name;
  bool duplicated;
  bool scenario;        // the scenario's names are set
  bool scenarioOutput;  // the scenario's output is set
  int failures;
  const char* failureLine;  // the step's last line of output; null: it writes no failure
  const char* statusText;
};

void PrintTo(const StepRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorJournalStep : public CubeIntoCube,
                                  public ::testing::WithParamInterface<StepRow> {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxOutput::GetOut().ClearText();
    MakeOperator();
    op_->SetFullyDefinedForInputAndOutputObjects(true);
  }
  void TearDown() override {
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrOrxIsUnderNox::SetOutput(nullptr);
    ReleaseOperator();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
};

TEST_P(KyrTopOperatorJournalStep, CheckOutputJournal_TellsTheCheckThatThrew) {
  const StepRow& row = GetParam();
  const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
  const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
  ASSERT_EQ(outputs.Size(), inputs.Size());
  for (int i = 1; i <= outputs.Size(); ++i)
    Modify(inputs[i], i == 2 && row.duplicated ? outputs[1] : outputs[i]);
  if (row.scenario) KyrOrxIsUnderNox::SetNames("Fw", "Journal", "Scenario");
  const std::string stem = ::testing::TempDir() + "KyrTopOperatorJournalStep";
  if (row.scenarioOutput) KyrOrxIsUnderNox::SetOutput(stem.c_str());

  KyrOrxOutput out;
  bool available = false;
  int failures = -1;
  EXPECT_EQ(KyrTestModel::CodeOf(
                [&] { failures = op_->Ext()->CheckOutputJournal(out, true, available); }),
            0)
      << "the step keeps the check's error to itself";
  EXPECT_TRUE(available);
  EXPECT_EQ(failures, row.failures);
  const std::string text = out.GetText();
  if (row.failureLine) {
    const std::string ends = row.failureLine;
    ASSERT_GE(text.size(), ends.size()) << text;
    EXPECT_EQ(text.substr(text.size() - ends.size()), ends) << text;
  } else {
    EXPECT_NE(text.find("* Topological Report Checking completed : OK."), std::string::npos)
        << text;
    EXPECT_EQ(text.find("<** "), std::string::npos) << text;
  }
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find(row.statusText), std::string::npos)
      << KyrOrxOutput::GetOut().GetText();

  // The next step, on an output of its own, gets the same report there.
  KyrOrxOutput again;
  EXPECT_EQ(op_->Ext()->CheckOutputJournal(again, true, available), row.failures);
  EXPECT_EQ(again.GetText(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, KyrTopOperatorJournalStep,
    ::testing::Values(
        StepRow{"Sound", false, false, false, 0, nullptr, "   TopCheckJournal : OK\n"},
        StepRow{"SoundInAScenario", false, true, true, 0, nullptr, "   TopCheckJournal : OK\n"},
        StepRow{"Duplicated", true, false, false, 1, "<** KyrTopCheckJournal failed \n",
                "   TopCheckJournal : KO\n"},
        StepRow{"DuplicatedInAScenarioThrows", true, true, true, 1,
                "<** KyrTopCheckJournal failed  and Exeption THROWN\n",
                "   TopCheckJournal : KO\n"},
        StepRow{"DuplicatedNamedWithoutOutput", true, true, false, 1,
                "<** KyrTopCheckJournal failed \n", "   TopCheckJournal : KO\n"},
        StepRow{"DuplicatedWithTheScenarioOutputThrows", true, false, true, 1,
                "<** KyrTopCheckJournal failed  and Exeption THROWN\n",
                "   TopCheckJournal : KO\n"}),
    [](const ::testing::TestParamInfo<StepRow>& info) { return info.param.name; });

}  // namespace

namespace {

// Where the operator's check writes its report when the caller gives no output: to the standard
// output while the "TopCheckDump" trace is on and that output is attached, else nowhere. A
// caller's output always takes the report. The journal is sound: each input cell of the cube is
// modified into the matching cell of the result.
struct DumpRow {
  const char* name;
  bool traceOn;
  bool standardDetached;
  bool callerOutput;
  bool onStandard;  // whether the report reaches the standard output
};

void PrintTo(const DumpRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorJournalDump : public CubeIntoCube,
                                  public ::testing::WithParamInterface<DumpRow> {
 protected:
  void SetUp() override {
    traceWasOn_ = KyrTopCheckJournalManagement::_TopCheckDump.IsActive();
    KyrOrxOutput::RedirectStandardToStrings(true);
    MakeOperator();
  }
  void TearDown() override {
    ReleaseOperator();
    KyrOrxOutput::GetOut().SetDetached(false);
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrTopCheckJournalManagement::_TopCheckDump.SetActive(traceWasOn_ ? 1 : 0);
  }

  bool traceWasOn_ = false;
};

TEST_P(KyrTopOperatorJournalDump, BasicCheckJournal_WithoutOutputDumpsUnderTheTrace) {
  const DumpRow& row = GetParam();
  const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
  const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
  ASSERT_EQ(outputs.Size(), inputs.Size());
  for (int i = 1; i <= outputs.Size(); ++i) Modify(inputs[i], outputs[i]);
  KyrTopCheckJournalManagement::_TopCheckDump.SetActive(row.traceOn ? 1 : 0);
  KyrOrxOutput::GetOut().SetDetached(row.standardDetached);

  KyrOrxOutput out;
  EXPECT_EQ(op_->BasicCheckJournal(0, row.callerOutput ? &out : nullptr), 0);
  const char* const verdict = "* Topological Report Checking completed : OK.";
  const std::string standard = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(standard.find(verdict) != std::string::npos, row.onStandard) << standard;
  EXPECT_EQ(out.GetText().find(verdict) != std::string::npos, row.callerOutput) << out.GetText();
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->verdictOutput, nullptr) << "the standard output is only lent for the call";
  EXPECT_EQ(data->callerOutput, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, KyrTopOperatorJournalDump,
    ::testing::Values(DumpRow{"TraceOff", false, false, false, false},
                      DumpRow{"TraceOn", true, false, false, true},
                      DumpRow{"TraceOnStandardDetached", true, true, false, false},
                      DumpRow{"TraceOnCallerOutput", true, false, true, false}),
    [](const ::testing::TestParamInfo<DumpRow>& info) { return info.param.name; });

}  // namespace

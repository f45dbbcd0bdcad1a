#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "KyrOrxStreamFormatLevels.h"
#include "replay/KyrReplayCheckFixture.h"
#include "KyrMakePoint.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrPersistencyProbe.h"
#include "KyrReplayCheckDiffReport.h"
#include "KyrReplayCheckReport.h"
#include "KyrTopCheckJournalType.h"

namespace {

using Fault = KyrPersistencyProbe::Fault;

constexpr const char* kStep = "CheckOutput_Persistency";
constexpr const char* kFailedOutput =
    "<** CheckOutput : KO  (Persistency(Save-Load) of outputs has failed.\n";
constexpr const char* kFailedStatus =
    "   CheckOutput : KO  (Persistency(Save-Load) of outputs has failed.)\n";

// The output check of an operator whose result is a cube and whose other input is a probe, run
// under a replay inside a check transaction, with the test scenario's log directory set to a
// folder of the test.
class KyrTopOperatorPersistency : public KyrReplayCheckFixture {
 protected:
  void SetUp() override {
    KyrReplayCheckFixture::SetUp();
    KyrPersistencyProbe::Register();
    KyrPersistencyProbe::Reset();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    logDirectory_ = std::filesystem::temp_directory_path() /
                    ("kyr_persistency_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(logDirectory_);
    std::filesystem::create_directories(logDirectory_);
    KyrOrxIsUnderNox::SetKyrMathNoxLOG(logDirectory_.string().c_str());
    KyrOrxIsUnderNox::SetNames("Fw", "Test", "Scn");
    previousVersion_ = KyrOrxStreamVersionOfNOrxSaved();
    GiveResult();
  }
  void TearDown() override {
    KyrOrxSetStreamVersionOfNOrxSaved(previousVersion_);
    KyrOrxIsUnderNox::SetKyrMathNoxLOG(nullptr);
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrPersistencyProbe::Reset();
    std::filesystem::remove_all(logDirectory_);
    KyrReplayCheckFixture::TearDown();
  }

  KyrPersistencyProbe* AddProbe() {
    auto* probe = new KyrPersistencyProbe(&factory_);
    op_->AddInputObject(probe->GetInterface(), KyrTopCheckJournalType_CopyMode);
    return probe;
  }
  // The verdict of the output check with registrations answering `answer`.
  int Check(int answer) {
    KyrAnsweringReplay& replay = HoldByReplay(answer);
    KyrReplayCheckReport::Attach(&replay, &report_);
    KyrOrxTransaction check(KyrReplayCheckReport::kCheckTransactionKind, &replay);
    return op_->CheckOutput(out_);
  }
  // The statuses told at the end of the step `step`.
  std::vector<int> EndsOf(const std::string& step) const {
    std::vector<int> ends;
    for (const auto& e : report_.GetEntries())
      if (e.end && e.step == step) ends.push_back(e.status);
    return ends;
  }
  bool IsTold(const std::string& step) const {
    for (const auto& e : report_.GetEntries())
      if (e.step == step) return true;
    return false;
  }
  // The lines of the difference report after its header (none when there is no report).
  std::vector<std::string> ReportLines() const {
    std::vector<std::string> lines;
    std::ifstream in(KyrReplayCheckDiffReport::PathUnder(logDirectory_.string()));
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
      if (header) {
        EXPECT_EQ(line + "\n", KyrReplayCheckDiffReport::kHeader);
        header = false;
      } else {
        lines.push_back(line + "\n");
      }
    }
    return lines;
  }

  std::filesystem::path logDirectory_;
  int previousVersion_ = 0;
  KyrReplayCheckReport report_;
};

// One output check: the operator's freeze mode and saved-model version, the probe's faults, the
// replay's answer, and what the step must give.
struct PersistencyRow {
  const char* name;
  bool freeze;
  int savedModelVersion;  // 0: the default
  int faultyWrite;        // the write that goes wrong (1: the save's, 2: the comparison's first)
  Fault writeFault;
  Fault readFault;
  int readShift;
  int answer;
  int verdict;
  std::vector<int> ends;  // statuses told at the end of the step
  bool failureTold;       // the failure's output and status texts, and its registration
  int reportLines;
};

void PrintTo(const PersistencyRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorPersistencyRows : public KyrTopOperatorPersistency,
                                      public ::testing::WithParamInterface<PersistencyRow> {};

TEST_P(KyrTopOperatorPersistencyRows, CheckOutput_StepVerdictTextsAndReport) {
  const PersistencyRow& row = GetParam();
  op_->SetFreezeMode(row.freeze ? KyrBodyFreezeMode_On : KyrBodyFreezeMode_Off);
  if (row.savedModelVersion) KyrOrxSetStreamVersionOfNOrxSaved(row.savedModelVersion);
  AddProbe();
  KyrPersistencyProbe::faultyWrite = row.faultyWrite;
  KyrPersistencyProbe::writeFault = row.writeFault;
  KyrPersistencyProbe::readFault = row.readFault;
  KyrPersistencyProbe::readShift = row.readShift;
  const long nulls = KyrOrxnullHooks::Count();

  EXPECT_EQ(Check(row.answer), row.verdict) << out_.GetText();
  EXPECT_EQ(EndsOf(kStep), row.ends);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls);
  EXPECT_TRUE(IsTold("CheckOutput_CellTrackerData"));
  const bool told = out_.GetText().find(kFailedOutput) != std::string::npos;
  EXPECT_EQ(told, row.failureTold) << out_.GetText();
  EXPECT_EQ(Status().find(kFailedStatus) != std::string::npos, row.failureTold) << Status();
  const std::vector<std::string> registered =
      row.failureTold ? std::vector<std::string>{kStep} : std::vector<std::string>{};
  EXPECT_EQ(replay_->registered, registered);
  EXPECT_EQ(static_cast<int>(ReportLines().size()), row.reportLines);
}

const PersistencyRow kRows[] = {
    {"FreezeOff_TakesNoObject", false, 0, 0, Fault::kNone, Fault::kNone, 1, 1, 0, {}, false, 0},
    {"VersionBelowFirst_DoesNotRun",
     true,
     kKyrOrxStreamLevelPersistencyCheck - 1,
     0,
     Fault::kNone,
     Fault::kNone,
     1,
     1,
     0,
     {},
     false,
     0},
    {"FirstVersion_Runs",
     true,
     kKyrOrxStreamLevelPersistencyCheck,
     0,
     Fault::kNone,
     Fault::kNone,
     0,
     1,
     0,
     {0},
     false,
     0},
    {"DefaultVersion_UnchangedCopiesPass",
     true,
     0,
     0,
     Fault::kNone,
     Fault::kNone,
     0,
     1,
     0,
     {0},
     false,
     0},
    {"CopyDiffers_PassesAndReports",
     true,
     0,
     0,
     Fault::kNone,
     Fault::kNone,
     1,
     1,
     0,
     {0},
     false,
     1},
    {"SaveRaises_Counted", true, 0, 1, Fault::kModelError, Fault::kNone, 0, 1, 2, {1}, true, 0},
    {"SaveRaises_TakenInCharge",
     true,
     0,
     1,
     Fault::kModelError,
     Fault::kNone,
     0,
     0,
     0,
     {2},
     true,
     0},
    {"LoadRaises_Counted", true, 0, 0, Fault::kNone, Fault::kModelError, 0, 3, 2, {1}, true, 0},
    {"CompareRaises_Counted", true, 0, 2, Fault::kModelError, Fault::kNone, 0, 1, 2, {1}, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopOperatorPersistencyRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The line of a difference: the scenario's names, the class of the object that differs and the
// number of differences, once per check.
TEST_F(KyrTopOperatorPersistency, CopyDiffers_OneLineNamingTheClassPerCheck) {
  op_->SetFreezeMode(KyrBodyFreezeMode_On);
  AddProbe();
  KyrPersistencyProbe::readShift = 5;
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(op_->CheckOutput(out_), 0);
  const KyrReplayCheckDiffReport::Line expected{
      "Fw", "Test", "Scn", KyrMakePoint::GetComputerAndMain(), {"KyrPersistencyProbe"}, 1};
  const std::vector<std::string> lines = ReportLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], KyrReplayCheckDiffReport::Format(expected));
  EXPECT_EQ(lines[1], lines[0]);
}

// Without log directory the differences are found but written nowhere.
TEST_F(KyrTopOperatorPersistency, CopyDiffersWithoutLogDirectory_NoReport) {
  op_->SetFreezeMode(KyrBodyFreezeMode_On);
  AddProbe();
  KyrPersistencyProbe::readShift = 1;
  KyrOrxIsUnderNox::SetKyrMathNoxLOG(nullptr);
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(EndsOf(kStep), std::vector<int>{0});
  EXPECT_FALSE(std::filesystem::exists(logDirectory_ / KyrReplayCheckDiffReport::kFolder));
}

// A save or load that cannot be made ends the whole check with 2: a null report, no text, no
// registration, and neither this step nor any later one is told.
struct MechanicsRow {
  const char* name;
  Fault writeFault;
  Fault readFault;
  bool streamable;
};

void PrintTo(const MechanicsRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorPersistencyMechanics : public KyrTopOperatorPersistency,
                                           public ::testing::WithParamInterface<MechanicsRow> {};

TEST_P(KyrTopOperatorPersistencyMechanics, CheckOutput_EndsAtOnceWithFailure) {
  const MechanicsRow& row = GetParam();
  op_->SetFreezeMode(KyrBodyFreezeMode_On);
  AddProbe()->streamable = row.streamable;
  KyrPersistencyProbe::faultyWrite = 1;
  KyrPersistencyProbe::writeFault = row.writeFault;
  KyrPersistencyProbe::readFault = row.readFault;
  const long nulls = KyrOrxnullHooks::Count();
  EXPECT_EQ(Check(1), 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nulls + 1);
  EXPECT_TRUE(replay_->registered.empty());
  EXPECT_FALSE(IsTold(kStep));
  EXPECT_FALSE(IsTold("CheckOutput_LiveBody"));
  EXPECT_FALSE(IsTold("CheckOutput_CellTrackerData"));
  EXPECT_EQ(out_.GetText().find("<** CheckOutput : KO"), std::string::npos) << out_.GetText();
  EXPECT_TRUE(ReportLines().empty());
}

const MechanicsRow kMechanicsRows[] = {
    {"SaveStreamError", Fault::kStreamError, Fault::kNone, true},
    {"LoadStreamError", Fault::kNone, Fault::kStreamError, true},
    {"NotStreamable", Fault::kNone, Fault::kNone, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopOperatorPersistencyMechanics,
                         ::testing::ValuesIn(kMechanicsRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Bodies alone (an input cube and a result of two cubes) come back unchanged: the step passes
// without difference, and the objects of the operator's factory are left as they were.
TEST_F(KyrTopOperatorPersistency, BodiesSavedAndLoaded_PassWithoutDifference) {
  op_->SetFreezeMode(KyrBodyFreezeMode_On);
  a_.MakeClosedCube();
  b_.MakeTwoCubes();
  DeclareInput();
  const int objects = factory_.Size();
  EXPECT_EQ(Check(1), 0) << out_.GetText();
  EXPECT_EQ(EndsOf(kStep), std::vector<int>{0});
  EXPECT_TRUE(ReportLines().empty());
  EXPECT_EQ(factory_.Size(), objects);
}

// A saved stream longer than the buffer held in place is copied whole into a heap block.
TEST_F(KyrTopOperatorPersistency, StreamLongerThanInPlaceBuffer_PassesWithoutDifference) {
  op_->SetFreezeMode(KyrBodyFreezeMode_On);
  for (int i = 0; i < 7000; ++i) AddProbe()->value = i;
  EXPECT_EQ(Check(1), 0) << out_.GetText();
  EXPECT_EQ(EndsOf(kStep), std::vector<int>{0});
  EXPECT_TRUE(ReportLines().empty());
}

}  // namespace

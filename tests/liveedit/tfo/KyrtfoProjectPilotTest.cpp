// The project option table: the default column, the switches read at load (debug switches only
// where debugging is available, environment switches always), the setters, the tester filters,
// the row forced by the integrity checker; and the integrity reports themselves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrEnvironment.h"
#include "KyrOrxOutput.h"
#include "KyrtfoIntegrity.h"
#include "KyrtfoProjectPilot.h"

namespace {

using Row = KyrtfoProjectPilot::ProjectName;
Row R(int row) { return static_cast<Row>(row); }

// Every variable a test sets is unset again, and the table and the integrity settings are read
// again from the environment left, debugging back to the environment's answer.
class ProjectPilot : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& name : set_) ::unsetenv(name.c_str());
    KyrOrxDebugAvailableHooks::Force(-1);
    Reload(false);
  }
  void Set(const char* name, const char* value) {
    ::setenv(name, value, 1);
    set_.push_back(name);
  }
  static void Reload(bool debugging) {
    KyrOrxDebugAvailableHooks::Force(debugging ? 1 : 0);
    KyrtfoIntegrityHooks::Reload();
    KyrtfoProjectPilotHooks::Reload();
  }
  std::vector<std::string> set_;
};

TEST_F(ProjectPilot, NoSwitch_TheDefaultColumn) {
  Reload(false);
  EXPECT_EQ(GetTFOProjectNumber(), 91);
  EXPECT_EQ(GetTFOProjectLevel(R(13)), 1);
  EXPECT_EQ(GetTFOProjectLevel(R(18)), 2);
  EXPECT_EQ(GetTFOProjectLevel(R(31)), 18);
  EXPECT_EQ(GetTFOProjectLevel(R(72)), 0);
  EXPECT_STREQ(GetTFOProjectName(R(15)), "New Canonic DRep [0(off), 1(on)] (DEFAULT : ON)");
  EXPECT_EQ(GetTFOProjectName(R(47)), nullptr);
  // The dated switch of row 84 answers its default here, which makes its default 1.
  EXPECT_EQ(GetTFOProjectDefaultLevel(R(84)), 1);
  for (int row = 0; row < GetTFOProjectNumber(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(GetTFOProjectLevel(R(row)), GetTFOProjectDefaultLevel(R(row)));
    EXPECT_EQ(GetTFOProjectStatus(R(row)), GetTFOProjectDefaultLevel(R(row)) != 0);
  }
}

// The switches read at load, by row.
struct SwitchRow {
  const char* name;
  const char* variable;
  const char* value;
  bool debugging;
  std::vector<int> rows;
  int expected;
};
void PrintTo(const SwitchRow& row, std::ostream* os) { *os << row.name; }

class ProjectPilotSwitch : public ProjectPilot, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(ProjectPilotSwitch, ReadAtLoad) {
  const SwitchRow& row = GetParam();
  Set(row.variable, row.value);
  Reload(row.debugging);
  for (int r : row.rows) EXPECT_EQ(GetTFOProjectLevel(R(r)), row.expected) << r;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProjectPilotSwitch,
    ::testing::Values(
        SwitchRow{"DebugSwitchWithoutDebugging", "KyrTFODebug_TFOTraces_ShortMode", "2", false,
                  {13}, 1},
        SwitchRow{"DebugSwitchWithDebugging", "KyrTFODebug_TFOTraces_ShortMode", "2", true, {13},
                  2},
        SwitchRow{"DebugSwitchAtZero", "KyrTFODebug_TFOTraces_ShortMode", "0", true, {13}, 0},
        SwitchRow{"EnvironmentSwitchWithoutDebugging", "KyrTFOProject_NewCanonicDRep", "0", false,
                  {15}, 0},
        SwitchRow{"SharedSwitch", "AdvancedStamp", "1", false, {85, 90}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectPilot, Setters_LevelStatusAndDefault) {
  Reload(false);
  SetTFOProjectLevel(R(13), 0);
  EXPECT_FALSE(GetTFOProjectStatus(R(13)));
  SetTFOProjectToDefaultLevel(R(13));
  EXPECT_EQ(GetTFOProjectLevel(R(13)), 1);
  SetTFOProjectStatus(R(3), 5);
  EXPECT_EQ(GetTFOProjectLevel(R(3)), 1);
  SetTFOProjectStatus(R(3), 0);
  EXPECT_EQ(GetTFOProjectLevel(R(3)), 0);
  EXPECT_EQ(GetTFOProjectDefaultLevel(R(13)), 1);
}

// A test row answers only its tester: no filter while the row was 0 at load, even once the row
// is set, until a filter is given; the filter compares names exactly.
TEST_F(ProjectPilot, TestRows_AnswerOnlyTheNamedTester) {
  Reload(false);
  SetTFOProjectLevel(R(0), 3);
  SetTFOProjectLevel(R(1), 4);
  EXPECT_EQ(GetTFOOnlyForTestLevel("tester"), 0);
  SetTFOProjectUserNameFilter("tester");
  SetTFOProjectUserNameFilter2("second");
  EXPECT_EQ(GetTFOOnlyForTestLevel("tester"), 3);
  EXPECT_TRUE(GetTFOOnlyForTestStatus("tester"));
  EXPECT_EQ(GetTFOOnlyForTestLevel("Tester"), 0);
  EXPECT_EQ(GetTFOOnlyForTestLevel("second"), 0);
  EXPECT_EQ(GetTFOOnlyForTestLevel2("second"), 4);
  EXPECT_FALSE(GetTFOOnlyForTestStatus2("tester"));
  // Set at load, the row takes its filter from the debug switch of the tester's name.
  Set("KyrTFOProject_Test", "2");
  Set("KyrTFOProject_TestName", "loaded");
  Reload(true);
  EXPECT_EQ(GetTFOOnlyForTestLevel("loaded"), 2);
  EXPECT_EQ(GetTFOOnlyForTestLevel2("loaded"), 0);
}

// Row 5 is forced on when the checker of live bodies is active.
TEST_F(ProjectPilot, IntegrityChecker_ForcesRowFive) {
  Set("KyrtfoIntegrityChecker", "1");
  Reload(false);
  EXPECT_FALSE(IsIntegrityActive("LiveBodyChecker", ""));
  EXPECT_EQ(GetTFOProjectLevel(R(5)), 0);
  Reload(true);
  EXPECT_TRUE(IsIntegrityActive("LiveBodyChecker", ""));
  EXPECT_EQ(GetTFOProjectLevel(R(5)), 1);
  Set("KyrtfoIntegritySubChecker", "RunCreateManifolds");
  Reload(true);
  EXPECT_TRUE(IsIntegrityActive("RunCreateManifolds", "X"));
  EXPECT_FALSE(IsIntegrityActive("LiveBodyChecker", ""));
  EXPECT_EQ(GetTFOProjectLevel(R(5)), 0);
}

TEST_F(ProjectPilot, IntegrityReports_ErrorAndWarningLines) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  DumpIntegrityError("AlreadyExistingPersistentBody", "PCS", "TopOperator has input body twice",
                     1);
  DumpIntegrityError("LiveBodyChecker", "LB", "a warning", 2);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text,
            "\nTFO_INTEGRITY_ERROR - PCS - AlreadyExistingPersistentBody : TopOperator has input "
            "body twice\n\nTFO_INTEGRITY_WARNING - LB - LiveBodyChecker : a warning\n");
}

}  // namespace

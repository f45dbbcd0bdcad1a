// The diagnostic files of the explicit-check operator under the test-scenario harness: the
// anomaly file (one line per distinct anomaly, sorted), the detailed file (a boxed summary and
// each anomaly's message) and the CSV line of a campaign.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "KyrExplicitCheckOperator.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class KyrExplicitCheckDumps : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    char pattern[] = "/tmp/kyr_explicit_XXXXXX";
    directory_ = mkdtemp(pattern);
    stem_ = directory_ + "/run.";
    KyrOrxIsUnderNox::SetNames("Fwk", "NoxCube", "ScenarioCube");
    KyrOrxIsUnderNox::SetOutput(stem_.c_str());
    brep_.MakeClosedCube();
  }
  void TearDown() override {
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrOrxIsUnderNox::SetOutput(nullptr);
    std::remove((stem_ + "KyrExplicitCheck").c_str());
    std::remove((stem_ + "txt").c_str());
    std::remove((directory_ + "/Bilan_ExplicitCheck_Operator.CSV").c_str());
    rmdir(directory_.c_str());
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Runs anomaly 4 with the minimum length 2 (every cube edge: 12 warnings) with the dump on.
  KyrExplicitCheckOperator* Run() {
    KyrExplicitCheckOperator* op = KyrCreateExplicitCheckOperator(nullptr, nullptr);
    op->AddObject(brep_.Body()->GetInterface());
    op->AddAnomaly(4);
    op->SetParameter(4, 21, 2.0);
    op->EnableDumpOfCheckResult(1);
    op->Run();
    return op;
  }

  std::string directory_;
  std::string stem_;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrExplicitCheckDumps, Files_OneLinePerDistinctAnomalyAndABoxedSummary) {
  KyrExplicitCheckOperator* op = Run();
  const std::string anomalies = Read(stem_ + "KyrExplicitCheck");
  // Twelve reports of one description and severity give one line (and its creation line).
  EXPECT_EQ(anomalies,
            "WARNING.Curve length degenerate. : NoxCube\n"
            "WARNING.Curve length degenerate. : CREATION NoxCube\n");
  const std::string detailed = Read(stem_ + "txt");
  EXPECT_EQ(detailed.rfind("\n   +" + std::string(75, '-') + "\n   | in \"ScenarioCube\"\n"
                           "   | User explicit Check of  gives 12 CheckUp events \n"
                           "   |  $$$ or ???  Warning    =    12  \n   +",
                           0),
            0u);
  EXPECT_EQ(Count(detailed, "Curve length degenerate. : Edge.LengthDegenerated : "), 12);
  op->Release();

  // A second run appends to the files emptied once in the process.
  op = Run();
  EXPECT_EQ(Count(Read(stem_ + "KyrExplicitCheck"), "WARNING.Curve length degenerate. : NoxCube\n"),
            2);
  op->Release();
}

TEST_F(KyrExplicitCheckDumps, Csv_HeaderThenOneNumberedLinePerRunUnderTheHarness) {
  setenv("Zub_Nox_TMP", directory_.c_str(), 1);
  KyrExplicitCheckOperator* op = Run();
  op->WriteCsvReport();
  op->WriteCsvReport();
  unsetenv("Zub_Nox_TMP");
  const std::string csv = Read(directory_ + "/Bilan_ExplicitCheck_Operator.CSV");
  // The step counter advances by two per line under the harness.
  EXPECT_NE(csv.find(" Step, Fwk_Name ,Nox_Name,Scenario_Name, NbWarnings, NbErrors\n"),
            std::string::npos);
  EXPECT_NE(csv.find(",Fwk,NoxCube,ScenarioCube,12,0,\n"), std::string::npos);
  EXPECT_EQ(Count(csv, ",Fwk,NoxCube,ScenarioCube,12,0,\n"), 2);
  EXPECT_EQ(Count(csv, "Step"), 1);
  op->Release();
}

}  // namespace

namespace {

// A scenario name longer than the harness keeps (255 bytes) is written cut, in the detailed file
// and on the CSV line alike.
TEST_F(KyrExplicitCheckDumps, LongScenarioName_IsWrittenCutTo255Bytes) {
  const std::string name(300, 's');
  KyrOrxIsUnderNox::SetNames("Fwk", "NoxCube", name.c_str());
  setenv("Zub_Nox_TMP", directory_.c_str(), 1);
  KyrExplicitCheckOperator* op = Run();
  op->WriteCsvReport();
  unsetenv("Zub_Nox_TMP");
  const std::string cut(255, 's');
  const std::string detailed = Read(stem_ + "txt");
  EXPECT_NE(detailed.find("   | in \"" + cut + "\"\n"), std::string::npos);
  EXPECT_EQ(detailed.find(cut + "s"), std::string::npos);
  op->Release();
  // The CSV path is taken once per process: the line is in this test's directory only when the
  // test is the process's first CSV writer (as under ctest, a process per test).
  std::ifstream first(directory_ + "/Bilan_ExplicitCheck_Operator.CSV");
  if (!first.good()) GTEST_SKIP() << "the CSV of this process is written elsewhere";
  const std::string csv = Read(directory_ + "/Bilan_ExplicitCheck_Operator.CSV");
  EXPECT_NE(csv.find(",Fwk,NoxCube," + cut + ",12,0,\n"), std::string::npos);
  EXPECT_EQ(csv.find(cut + "s"), std::string::npos);
}

}  // namespace

namespace {

// The switches of the dump files and the process-wide dump counter, each row in a process of its
// own (a fresh counter, the once-read switch unread): the child runs the anomaly-4 run of the
// fixture under the switches and answers 0 when the files read as the row expects.
using KyrExplicitCheckDumpsDeathTest = KyrExplicitCheckDumps;

// With "KyrExplicitCheckWithoutWarning" set, a run of warnings only writes no anomaly file; the
// detailed file, met while the counter is still 0, is appended to without being emptied.
TEST_F(KyrExplicitCheckDumpsDeathTest, WithoutWarning_NoAnomalyFileDetailedFileAppendedTo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("KyrExplicitCheckWithoutWarning", "1", 1);
        { std::ofstream(stem_ + "txt") << "before\n"; }
        Run()->Release();
        std::ifstream anomalies(stem_ + "KyrExplicitCheck");
        const std::string detailed = Read(stem_ + "txt");
        const bool ok = !anomalies.good() && detailed.rfind("before\n\n   +", 0) == 0 &&
                        Count(detailed, "Curve length degenerate. : Edge.LengthDegenerated : ") == 12;
        std::remove((stem_ + "txt").c_str());
        rmdir(directory_.c_str());
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// With "KyrExplicitCheckDump" set to "2", the line of the anomaly file and its creation line are
// followed by the report's own dump and the tilde separator (once: the twelve reports of one
// description give one line); set to anything else, they are not.
TEST_F(KyrExplicitCheckDumpsDeathTest, DumpSwitchTwo_EachLineFollowedByTheReportsDump) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* value : {"2", "1"}) {
    SCOPED_TRACE(value);
    EXPECT_EXIT(
        {
          setenv("KyrExplicitCheckDump", value, 1);
          // The run's own dump flag opens the files; the switch's value is read at the dump.
          Run()->Release();
          const std::string text = Read(stem_ + "KyrExplicitCheck");
          const std::string tilde = "\t~~~~~~~~~~~~~~~~~~~~~~~~\t\n";
          const bool detailed = value[0] == '2';
          const std::string first = "WARNING.Curve length degenerate. : NoxCube\n";
          const std::string creation = "WARNING.Curve length degenerate. : CREATION NoxCube\n";
          const auto atFirst = text.find(first);
          const auto atCreation = text.find(creation);
          bool ok = atFirst == 0 && atCreation != std::string::npos &&
                    Count(text, tilde) == (detailed ? 1 : 0);
          if (ok && detailed) {
            // The dump of the report comes after its creation line and before the separator,
            // which ends the file.
            const auto atDump = text.find("- Anomaly ID\t : Edge.LengthDegenerated");
            ok = atCreation == first.size() && atDump != std::string::npos && atDump > atCreation &&
                 text.compare(text.size() - tilde.size(), tilde.size(), tilde) == 0;
          } else if (ok) {
            ok = text == first + creation;
          }
          if (!ok) std::fprintf(stderr, "%s", text.c_str());
          std::remove((stem_ + "KyrExplicitCheck").c_str());
          std::remove((stem_ + "txt").c_str());
          rmdir(directory_.c_str());
          std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace

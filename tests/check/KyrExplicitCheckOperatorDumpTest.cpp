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

// The check of the operators' data services and the switch queries of the operator utilities.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestModel.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTopOperatorDataServiceCheck.h"
#include "KyrTopOperatorUtilities.h"
#include "KyrVqBody.h"

namespace {
// An operator whose GetResult answers the bodies given, one per call, in turn.
class ResultsOperator : public KyrTopOperator {
 public:
  ResultsOperator(KyrGeoFactory* factory, const KyrTopData& data, std::vector<KyrBody*> answers)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, "KyrTestResults"),
        answers_(std::move(answers)) {}
  KyrBody* GetResult() override { return answers_[calls_++ % answers_.size()]; }

 private:
  std::vector<KyrBody*> answers_;
  size_t calls_ = 0;
};

// Runs `check` with the standard output captured, and answers what it printed.
template <typename Check>
std::string Printed(Check check, bool& answer) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  answer = check();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return KyrOrxOutput::GetOut().GetText();
}
}  // namespace

class KyrTopOperatorDataServiceCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { configuration_ = new KyrSoftwareConfiguration(); }
  void TearDown() override {
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    configuration_->Release();
  }
  KyrBody* NewBody() {
    return static_cast<KyrBody*>(
        KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->GetInterface());
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Outside the test-scenario framework both checks succeed; under it, a GetResult answering a
// new body on each call fails, and an operator with input bodies expected but none given fails.
TEST_F(KyrTopOperatorDataServiceCheckTest, Checks_OutsideAndUnderTheFramework) {
  KyrBody* first = NewBody();
  KyrBody* second = NewBody();
  ResultsOperator changing(&factory_, KyrTopData(configuration_), {first, second});
  bool answer = false;
  std::string text = Printed(
      [&] { return KyrTopOperatorDataServiceCheck::Check_OrxProtocols(&changing); }, answer);
  EXPECT_TRUE(answer);
  EXPECT_NE(text.find("KyrTopOperatorDataServiceCheck OK : CheckValidityOfGetInputBodiesService "
                      "SUCCEEDED\n"),
            std::string::npos);
  EXPECT_NE(text.find("KyrTopOperatorDataServiceCheck OK : CheckValidityOfGetResultService "
                      "SUCCEEDED\n"),
            std::string::npos);

  KyrOrxIsUnderNox::SetNames("Fwk", "Nox", "Scenario");
  text = Printed(
      [&] { return KyrTopOperatorDataServiceCheck::CheckValidityOfGetResultService(&changing); },
      answer);
  EXPECT_FALSE(answer);
  EXPECT_NE(text.find("KyrTopOperatorDataServiceCheck KO : CheckValidityOfGetResultService FAILED"),
            std::string::npos);
  ResultsOperator steady(&factory_, KyrTopData(configuration_), {first});
  Printed([&] { return KyrTopOperatorDataServiceCheck::CheckValidityOfGetResultService(&steady); },
          answer);
  EXPECT_TRUE(answer);
  text = Printed(
      [&] { return KyrTopOperatorDataServiceCheck::CheckValidityOfGetInputBodiesService(&steady); },
      answer);
  EXPECT_FALSE(answer) << "input bodies expected, none given";
}

// An operator of a given identifier with or without a declared input body.
class NamedOperator : public KyrTopOperator {
 public:
  NamedOperator(KyrGeoFactory* factory, const KyrTopData& data, const char* id)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, id) {}
};

struct InputRow {
  const char* name;
  const char* id;
  bool withInput;
  bool expected;
};
void PrintTo(const InputRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorDataServiceInputs : public KyrTopOperatorDataServiceCheckTest,
                                        public ::testing::WithParamInterface<InputRow> {};

// Under the framework the point operator passes with or without input bodies; an operator
// without identifier never passes; a listed operator passes only without input bodies, any
// other only with some. The polygon operator is listed under the spelling it is registered with.
TEST_P(KyrTopOperatorDataServiceInputs, InputBodiesCheck_ByIdentifier) {
  const InputRow& row = GetParam();
  NamedOperator op(&factory_, KyrTopData(configuration_), row.id);
  if (row.withInput) op.AddInputBody(NewBody(), KyrTopCheckJournalType_NoCopyMode);
  KyrOrxIsUnderNox::SetNames("Fwk", "Nox", "Scenario");
  bool answer = !row.expected;
  Printed([&] { return KyrTopOperatorDataServiceCheck::CheckValidityOfGetInputBodiesService(&op); },
          answer);
  EXPECT_EQ(answer, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopOperatorDataServiceInputs,
    ::testing::Values(InputRow{"PointOperatorWithoutInput", "TopPointOperator", false, true},
                      InputRow{"PointOperatorWithInput", "TopPointOperator", true, true},
                      InputRow{"NoIdentifierWithoutInput", nullptr, false, false},
                      InputRow{"NoIdentifierWithInput", nullptr, true, false},
                      InputRow{"ListedWithoutInput", "SolidCuboid", false, true},
                      InputRow{"ListedWithInput", "SolidCuboid", true, false},
                      InputRow{"UnlistedWithoutInput", "TopUnlistedOperator", false, false},
                      InputRow{"UnlistedWithInput", "TopUnlistedOperator", true, true},
                      InputRow{"RegisteredPolygonSpellingWithoutInput", "KyrPolygone2Surface",
                               false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// At the reporting level 3 (decided on beforehand) the report's header names the GetResult
// check only, and its line still holds both statuses: 0 when the report in `root` is so. The
// reporting decision is kept for the process: the case runs in a child.
int ReportAtLevelThree(const std::filesystem::path& root, KyrGeoFactory* factory,
                       KyrSoftwareConfiguration* configuration) {
  ::setenv("KyrTopOperatorDataServiceCheck", "1", 1);
  ::setenv("Zub_Nox_TMP", root.c_str(), 1);
  ::unsetenv("Zub_IMAGE_DOS_DIR");
  KyrOrxDebugAvailableHooks::Force(1);
  KyrTopOperatorDataServiceCheck::SetReporting(3, true);
  const bool active = KyrTopOperatorDataServiceCheck::IsReportingActive(3);
  KyrOrxIsUnderNox::SetNames("Fwk", "Nox", "Scenario");
  NamedOperator op(factory, KyrTopData(configuration), "TopPointOperator");
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTopOperatorDataServiceCheck::Check_OrxProtocols(&op);
  std::ifstream file(root / "Report_OrxOperator_Protocols.CSV");
  std::string header, line;
  std::getline(file, header);
  std::getline(file, line);
  const bool ok = active && header == "Fwk_Name,Nox_Name,Scenario_Name,Operator_Name,GetResult_1" &&
                  line == "Fwk, Nox, Scenario,TopPointOperator,OK,OK,";
  return ok ? 0 : 1;
}

TEST_F(KyrTopOperatorDataServiceCheckTest, ReportAtLevelThree_HeaderOfTheResultCheckTwoStatuses) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kyr-protocols-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  // The child runs the test anew under its own process number, so it removes its own directory.
  EXPECT_EXIT(
      {
        const int code = ReportAtLevelThree(root, &factory_, configuration_);
        std::filesystem::remove_all(root);
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "");
  std::filesystem::remove_all(root);
}

// Mask 4 of the reordering switch.
TEST(KyrTopOperatorUtilitiesSwitches, ReOrderShells_Mask4) {
  for (int value : {4, 5, 6, 7, 12, 8}) {
    KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(value);
    EXPECT_EQ(KyrTopOperatorUtilities::Is_KyrTopOperator_ReOrderShells_Activated(4), value != 8)
        << value;
  }
  KyrTopOperatorUtilitiesHooks::ForceReOrderShellsActivation(-1);
}

TEST(KyrTopOperatorUtilitiesEligibility, RulesByIdentifier) {
  KyrGeoFactory factory;
  KyrOrxContainer* container = &factory;
  EXPECT_FALSE(KyrTopOperatorUtilities::IsAuthorizedFor_JournalOfDomains("TopDomainJournal"));
  EXPECT_FALSE(KyrTopOperatorUtilities::IsAuthorizedFor_JournalOfDomains(nullptr));
  EXPECT_TRUE(KyrTopOperatorUtilities::IsAuthorizedFor_JournalOfDomains("TopCreateBody"));
  EXPECT_FALSE(
      KyrTopOperatorUtilities::IsAuthorizedFor_CheckUpMemorize("TopForeign", container, 0));
  EXPECT_TRUE(KyrTopOperatorUtilities::IsAuthorizedFor_CheckUpMemorize("PvtCLASurfaceOffset",
                                                                       container, 0));
  EXPECT_FALSE(KyrTopOperatorUtilities::IsAuthorizedFor_CheckUpMemorize("PvtCLASurfaceOffset",
                                                                        container, 1));
  EXPECT_TRUE(KyrTopOperatorUtilities::IsAuthorizedFor_ReOrder("TopCreateBody", container));
  EXPECT_FALSE(KyrTopOperatorUtilities::IsAuthorizedFor_ReOrder("TopCreateBody", nullptr));
  EXPECT_TRUE(KyrTopOperatorUtilities::IsClosedConfig(nullptr));
  KyrSoftwareConfiguration* current = new KyrSoftwareConfiguration();
  EXPECT_FALSE(KyrTopOperatorUtilities::IsClosedConfig(current));
  current->Release();
  KyrSoftwareConfiguration* old = new KyrSoftwareConfiguration(100);
  EXPECT_TRUE(KyrTopOperatorUtilities::IsClosedConfig(old));
  old->Release();
}

// The status report goes only into an existing directory, its names quoted when they hold a
// comma; a directory that does not exist is not made.
TEST(KyrTopOperatorUtilitiesReport, JournalOfDomainsStatus_OnlyIntoAnExistingDirectory) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kyr-report-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxIsUnderNox::SetNames("Fwk", "Nox", "Scenario");
  ::setenv("Zub_Nox_TMP", root.c_str(), 1);
  KyrTopOperatorUtilities::ReportJournalOfDomainsStatus("Nox", "Sc", "Op", 1, -1, -1, 0, -1, -1);
  EXPECT_FALSE(std::filesystem::exists(root)) << "no directory is made";
  std::filesystem::create_directories(root);
  KyrTopOperatorUtilities::ReportJournalOfDomainsStatus("Nox", "a,b", "Op", 1, -1, -1, 0, -1, -1);
  std::ifstream file(root / "Bilan_JournalOfDomains.txt");
  std::string header, line;
  std::getline(file, header);
  std::getline(file, line);
  EXPECT_EQ(header.rfind("Fwk_Name,Nox_Name,Scenario_Name,OpertorID,", 0), 0u);
  EXPECT_EQ(line, "Fwk,Nox,\"a,b\",Op,1,-1,-1,0,-1,-1,");
  ::unsetenv("Zub_Nox_TMP");
  KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
  KyrOrxDebugAvailableHooks::Force(-1);
  std::filesystem::remove_all(root);
}

// The journal-of-domains step after a first-level run: which runs it computes and dumps the
// journal of domains for, which switches add their check banners, and the warnings that end it
// early (the domain journal operator itself). Before the run, a
// caller's journal that already holds items is noted and dumped under the test framework.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayRecord.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCreateBody.h"
#include "KyrTopData.h"
#include "KyrTopDomainJournalOperator.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestModel.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqSmartBodyDuplicator.h"

namespace {

constexpr const char* kActivation = "KyrTopOperator_JournalOfDomains_Activation";
constexpr const char* kSwitches[] = {kActivation, "KyrTopOperator_JournalOfCells_AbsoluteCheck",
                                     "KyrTopOperator_JournalOfCells_RelativeCheck",
                                     "KyrTopOperator_JournalOfDomains_CheckOutput"};
constexpr const char* kDump = " ~~~~~~~~ Dump Journal des Domaines : Nox and Scenario ( ";

class KyrJournalOfDomainsStep : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    cube_.MakeClosedCube();
  }
  void TearDown() override {
    for (const char* name : kSwitches) unsetenv(name);
    unsetenv("KyrTopOperator_JournalOfDomains_Reporting");
    unsetenv("Zub_Nox_TMP");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrReadOnceHooks::ForgetAll();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  static void Switch(std::initializer_list<const char*> names) {
    for (const char* name : names) setenv(name, "1", 1);
    KyrReadOnceHooks::ForgetAll();
  }
  // Runs the create-body operator on the cube's lump (or on nothing) with `journal` as the
  // caller's journal; answers what the run wrote.
  std::string RunCreateBody(bool withLump, KyrOrxJournalList& journal) {
    KyrListPtrKyrDomain domains;
    if (withLump) domains.Append(cube_.BodyItf()->GetDomain(1));
    KyrListPtrKyrBody inputs;
    inputs.Append(cube_.BodyItf());
    KyrTopCreateBody* op = KyrCreateTopCreateBody(KyrUnicodeString("Result"), inputs, &factory_,
                                                  KyrTopData(configuration_, &journal), domains);
    EXPECT_NE(op, nullptr);
    if (!op) return std::string();
    KyrOrxOutput::GetOut().ClearText();
    op->Run();
    op->Release();
    return KyrOrxOutput::GetOut().GetText();
  }

  KyrGeoFactory factory_;
  KyrTestBrep cube_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

struct StepRow {
  const char* name;
  std::vector<const char*> switches;
  bool withLump;
  std::vector<const char*> present;
  std::vector<const char*> absent;
};
void PrintTo(const StepRow& row, std::ostream* os) { *os << row.name; }

class KyrJournalOfDomainsStepRuns : public KyrJournalOfDomainsStep,
                                    public ::testing::WithParamInterface<StepRow> {};

TEST_P(KyrJournalOfDomainsStepRuns, AfterAFirstLevelRun_WritesWhatItsSwitchesAsk) {
  const StepRow& row = GetParam();
  for (const char* name : row.switches) setenv(name, "1", 1);
  KyrReadOnceHooks::ForgetAll();
  KyrOrxJournalList journal(configuration_);
  const std::string text = RunCreateBody(row.withLump, journal);
  for (const char* expected : row.present)
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  for (const char* unexpected : row.absent)
    EXPECT_EQ(text.find(unexpected), std::string::npos) << unexpected << "\n" << text;
  // The step never touches the caller's journal.
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrJournalOfDomainsStepRuns,
    ::testing::Values(
        StepRow{"Off", {}, true, {}, {kDump, "_AfterRun_QZ7_JournalOfDomains"}},
        StepRow{"ActivationOnly",
                {kActivation},
                true,
                {kDump, " ) : Operator ID ( TopCreateBody ) ~~~~~~~~ "},
                {"<< Absolute Check", "<< Relative Check", "<< Check Output Step  >>"}},
        StepRow{"EveryCheck",
                {kActivation, "KyrTopOperator_JournalOfCells_AbsoluteCheck",
                 "KyrTopOperator_JournalOfCells_RelativeCheck",
                 "KyrTopOperator_JournalOfDomains_CheckOutput"},
                true,
                {"<< Absolute Check Journal Of Cells Step  : Without Copy/NoCopy Mode   >>",
                 "<< Relative Check Journal Of Cells Step  : With Copy/NoCopy Mode  >>",
                 "<< Check Output Step  >>", kDump,
                 " **** Succeeded in : KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains Method "
                 ": Absolute Check Journal Of Cells Step OK ****  : Operator ID : TopCreateBody\n",
                 " **** Succeeded in : KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains Method "
                 ": Relative Check Journal Of Cells Step OK ****   : Operator ID : TopCreateBody\n",
                 " **** Succeeded in : KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains Method "
                 ": TopDomainJournal Check Output OK **** TopCreateBody\n"},
                {}}),
    [](const ::testing::TestParamInfo<StepRow>& info) { return info.param.name; });

TEST_F(KyrJournalOfDomainsStep, DomainJournalOperator_OnlyGetsTheFirstLevelWarning) {
  Switch({kActivation});
  KyrOrxJournalList cells(configuration_);
  KyrTopDomainJournalOperator* op =
      KyrCreateTopDomainJournalOperator(&factory_, KyrTopData(configuration_, nullptr));
  ASSERT_NE(op, nullptr);
  op->SetOutputBody(cube_.BodyItf());
  op->SetJournal(&cells);
  KyrOrxOutput::GetOut().ClearText();
  op->Run();
  op->Release();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("Warning in : KyrExtTopOperator::_AfterRun_QZ7_JournalOfDomains Method : 1st "
                      "Level Operator is TopDomainJournal :  : Operator ID : TopDomainJournal"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find(kDump), std::string::npos) << text;
}

// Under the replay switch the records of the computation are named after the run label and the
// operator; without it the forced prefix stays as it was.
TEST_F(KyrJournalOfDomainsStep, OrxReplay_ForcesTheRecordPrefixOfTheRun) {
  KyrOrxIsUnderNox::SetNames("fw", "Case", nullptr);
  KyrOrxReplayRecord::SetForcedPrefixeName(nullptr);
  Switch({kActivation});
  KyrOrxJournalList plain(configuration_);
  RunCreateBody(true, plain);
  EXPECT_EQ(KyrOrxReplayRecord::GetForcedPrefixeName(), nullptr);

  Switch({kActivation, "KyrTopOperator_JournalOfDomains_OrxReplay"});
  KyrOrxJournalList journal(configuration_);
  RunCreateBody(true, journal);
  ASSERT_NE(KyrOrxReplayRecord::GetForcedPrefixeName(), nullptr);
  EXPECT_STREQ(KyrOrxReplayRecord::GetForcedPrefixeName(), "Nox_Case_OPID_TopCreateBody");
  KyrOrxReplayRecord::SetForcedPrefixeName(nullptr);
  unsetenv("KyrTopOperator_JournalOfDomains_OrxReplay");
}

// Under the test framework a caller's journal that already holds an item is noted before the
// run and dumped; an empty one gives no line. (The smart body duplicator is never run again, so
// its journal is not emptied before the step.)
TEST_F(KyrJournalOfDomainsStep, BeforeRun_NotesANonEmptyJournalUnderTheFramework) {
  Switch({kActivation});
  KyrOrxIsUnderNox::SetNames("fw", "Test", nullptr);
  KyrReadOnceHooks::ForgetAll();
  auto duplicate = [&](KyrOrxJournalList& journal) {
    KyrVqBody* copy = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
    auto* op = new KyrVqSmartBodyDuplicator(&factory_, KyrOrxTopologyImpl::GetImplementVqBody(
                                                           cube_.BodyItf()),
                                            copy, KyrTopData(configuration_, &journal));
    op->SetFullDuplication(1);
    KyrOrxOutput::GetOut().ClearText();
    op->Run();
    op->Release();
    return KyrOrxOutput::GetOut().GetText();
  };
  KyrOrxJournalList empty(configuration_);
  EXPECT_EQ(duplicate(empty).find("Not Empty Journal"), std::string::npos);

  KyrOrxJournalList held(configuration_);
  KyrListPtrKyrIOrxObject lasts;
  lasts.Append(cube_.BodyItf()->GetDomain(1));
  held.Report(KyrOrxJournal::Creation, {}, lasts);
  const std::string text = duplicate(held);
  EXPECT_NE(text.find("Warning in : KyrExtTopOperator::_BeforeRun_QZ7_JournalOfDomains Method : "
                      "Not Empty Journal : Nox_Test_SCENARIO_Null : Operator ID : "
                      "TopSmartBodyDuplicator\nJournal kind"),
            std::string::npos)
      << text;
  // The after-run label holds the test name, without scenario.
  EXPECT_NE(text.find(std::string(kDump) + "Nox_Test ) : Operator ID ( TopSmartBodyDuplicator )"),
            std::string::npos)
      << text;
}

// With the reporting switch, one status line per run: the journal found empty before the run,
// no cell check and no domain check asked (-1), the computation done (0).
TEST_F(KyrJournalOfDomainsStep, Reporting_OneStatusLineWithTheStepsNotAskedAtMinusOne) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kyr-jod-step-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  KyrOrxDebugAvailableHooks::Force(1);
  KyrOrxIsUnderNox::SetNames("Fwk", "Test", "Sc");
  setenv("Zub_Nox_TMP", root.c_str(), 1);
  Switch({kActivation, "KyrTopOperator_JournalOfDomains_Reporting"});
  KyrOrxJournalList journal(configuration_);
  const std::string text = RunCreateBody(true, journal);
  std::ifstream file(root / "Bilan_JournalOfDomains.txt");
  std::string header, line;
  std::getline(file, header);
  std::getline(file, line);
  EXPECT_EQ(line, "Fwk,Test,Sc,TopCreateBody,0,-1,-1,0,-1,-1,") << text;
  std::filesystem::remove_all(root);
}

}  // namespace

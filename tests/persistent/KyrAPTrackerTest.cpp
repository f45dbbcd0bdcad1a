// The application performance tracker: levels and depth, report lines and gap lines, the end of
// an outermost step, multi-run tracking, and the step utilities of agents and operators.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "KyrAPTracker.h"
#include "KyrAppPerfTrackerUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "operators/KyrTestOperator.h"

namespace {

// The tracker in console mode on a clock the test moves by hand.
class KyrAPTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrAPTracker::Reset();
    KyrAPTracker::SetReadingSource([this](unsigned& processor, unsigned& elapsed) {
      processor = processor_;
      elapsed = elapsed_;
    });
    KyrAPTSetConsole(1);
    KyrAPTSetDepth(2);
    KyrAPTSetActivation(1);
    KyrAPTracker::_Global = 0;
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrAPTracker::Reset();
    KyrAPTracker::SetReadingSource(nullptr);
    KyrAPTSetConsole(0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Moves the clock by `ms` of processor and elapsed time.
  void Advance(unsigned ms) {
    processor_ += ms;
    elapsed_ += ms;
  }
  // The report lines ("CPU : " lines) written so far, without their prefix.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::istringstream in(KyrOrxOutput::GetOut().GetText());
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("CPU : ", 0) == 0) lines.push_back(line.substr(6));
    return lines;
  }

  unsigned processor_ = 0;
  unsigned elapsed_ = 0;
};

TEST_F(KyrAPTrackerTest, NestedSteps_OneLinePerStepWithDurationsAndParentName) {
  KyrAPTStart("Outer");
  EXPECT_EQ(KyrAPTGetLevel(), 0);
  Advance(2);
  KyrAPTStart("Inner");
  EXPECT_EQ(KyrAPTGetLevel(), 1);
  Advance(1000);
  KyrAPTEnd(1);
  Advance(1);
  KyrAPTEnd(0);
  EXPECT_EQ(KyrAPTGetLevel(), -1);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Level : 1 | 1.002s | 1.000s | 1.002s | 1.000s | OK | Outer_Inner");
  EXPECT_EQ(lines[1], "Level : 0 | 1.003s | 1.003s | 1.003s | 1.003s | KO | Outer");
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(text.rfind("Version : 1\nDepth   : 2\n", 0), 0u) << text;
  EXPECT_NE(text.find("|| Environment variables"), std::string::npos);
  EXPECT_NE(text.find("   Level      |ElpasTim|ElpasDur|CPUTime |CPUDurat| Typ : Operator name or "
                      "msg\n"),
            std::string::npos);
}

TEST_F(KyrAPTrackerTest, BeyondTheDepth_OnlyTheLevelMoves) {
  KyrAPTStart("L0");
  KyrAPTStart("L1");
  KyrAPTStart("L2");
  KyrAPTStart("L3");
  EXPECT_EQ(KyrAPTGetLevel(), 3);
  EXPECT_EQ(KyrAPTracker::MeasureAt(3), nullptr);
  KyrAPTEnd(1);
  EXPECT_EQ(KyrAPTGetLevel(), 2);
  EXPECT_TRUE(Lines().empty()) << "the step beyond the depth writes nothing";
  KyrAPTEnd(1);
  KyrAPTEnd(1);
  KyrAPTEnd(1);
  EXPECT_EQ(Lines().size(), 3u);
  EXPECT_EQ(KyrAPTGetLevel(), -1);
}

// Gaps between sub-steps are written when their processor part reaches 5 ms.
TEST_F(KyrAPTrackerTest, GapsBetweenSubSteps_WrittenFromFiveMilliseconds) {
  struct Row {
    unsigned beforeFirst, between, afterLast;
    std::vector<std::string> gapNames;
  };
  const Row rows[] = {
      {4, 4, 4, {}},
      {5, 0, 0, {"Op_OTHERStartH-ThisStart"}},
      {0, 7, 0, {"Op_OTHEREnd-Start"}},
      {0, 0, 9, {"Op_OTHEREndL-ThisEnd"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.beforeFirst * 100 + row.between * 10 + row.afterLast);
    KyrAPTracker::Reset();
    KyrOrxOutput::RedirectStandardToStrings(false);
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrAPTSetActivation(1);
    KyrAPTStart("Op");
    Advance(row.beforeFirst);
    KyrAPTStart("A");
    KyrAPTEnd(1);
    Advance(row.between);
    KyrAPTStart("B");
    KyrAPTEnd(1);
    Advance(row.afterLast);
    KyrAPTEnd(1);
    std::vector<std::string> gaps;
    for (const std::string& line : Lines())
      if (line.find("OTHER") != std::string::npos) {
        EXPECT_EQ(line.rfind("Level : 1 | ", 0), 0u) << line;
        EXPECT_NE(line.find("| OK |"), std::string::npos) << line;
        gaps.push_back(line.substr(line.rfind("| ") + 2));
      }
    EXPECT_EQ(gaps, row.gapNames);
  }
}

TEST_F(KyrAPTrackerTest, OutermostEnd_ClosesTheReportAndCountsTheTransaction) {
  EXPECT_EQ(KyrAPTracker::TransactionNumber(), 1);
  KyrAPTStart("First");
  KyrAPTEnd(1);
  EXPECT_EQ(KyrAPTracker::TransactionNumber(), 2);
  EXPECT_EQ(KyrAPTracker::MeasureAt(0), nullptr) << "the tables are gone";
  KyrAPTracker::_Global = 1;
  KyrAPTStart("Second");
  KyrAPTEnd(1);
  EXPECT_EQ(KyrAPTracker::TransactionNumber(), 2) << "global keeps the report open";
  const std::string text = KyrOrxOutput::GetOut().GetText();
  std::size_t headers = 0;
  for (std::size_t at = text.find("Version : 1"); at != std::string::npos;
       at = text.find("Version : 1", at + 1))
    ++headers;
  EXPECT_EQ(headers, 2u) << "each transaction writes its own header";
}

TEST_F(KyrAPTrackerTest, Inactive_NothingMoves) {
  KyrAPTSetActivation(0);
  KyrAPTStart("Op");
  EXPECT_EQ(KyrAPTGetLevel(), -1);
  KyrAPTEnd(1);
  KyrAPTMsg("text");
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "");
  KyrAPTSetActivation(1);
  KyrAPTMsg("hello");
  KyrAPTEnv("there");
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(text.find("MSG : hello\n"), std::string::npos);
  EXPECT_NE(text.find("ENV : there\n"), std::string::npos);
}

TEST_F(KyrAPTrackerTest, MultiRun_OuterLineAfterTheLastRunOnly) {
  KyrAPTracker::_MultiRun = 1;
  KyrAPTracker::_NbRuns = 3;
  KyrAPTStart("MultiRunStart");
  for (int run = 1; run <= 3; ++run) {
    KyrAPTStart("Run");
    Advance(1);
    KyrAPTEnd(1);
    EXPECT_EQ(KyrAPTracker::RunCounter(), run);
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    const bool outer = last.substr(last.rfind("| ") + 2) == "MultiRunStart";
    EXPECT_EQ(outer, run == 3) << run;
    EXPECT_EQ(KyrAPTGetLevel(), run == 3 ? -1 : 0) << run;
  }
}

TEST_F(KyrAPTrackerTest, Utilities_NameTheStepsAndRefuseNull) {
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrGeoFactory factory;
  {
    KyrTestOperator op(&factory, KyrTopData(configuration));
    KyrAppPerfTrackerUtilities::StartTopOperator(&op);
    ASSERT_NE(KyrAPTracker::MeasureAt(0), nullptr);
    EXPECT_STREQ(KyrAPTracker::MeasureAt(0), "TestOperator");
    KyrAppPerfTrackerUtilities::EndAgent(0x80004005);
  }
  EXPECT_NE(Lines().back().find("| KO | TestOperator"), std::string::npos);
  EXPECT_THROW(KyrAppPerfTrackerUtilities::StartTopOperator(nullptr), KyrTopOpInError);
  EXPECT_THROW(KyrAppPerfTrackerUtilities::StartAgent(nullptr), KyrTopOpInError);
  EXPECT_THROW(KyrAppPerfTrackerUtilities::StartPersistentOperator(nullptr), KyrTopOpInError);
  configuration->Release();
}

TEST_F(KyrAPTrackerTest, ForceNeutralLevel_EndsEveryOpenStep) {
  KyrAPTStart("A");
  KyrAPTStart("B");
  KyrAPTStart("C");
  KyrAppPerfTrackerUtilities::ForceNeutralLevel();
  EXPECT_EQ(KyrAPTGetLevel(), -1);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& line : lines) EXPECT_NE(line.find("| KO |"), std::string::npos) << line;
}

}  // namespace

namespace {

// Out of console mode the report is a file of the face-editing debug folder, which this machine
// does not have; a report that cannot be made is invalid internal data.
TEST_F(KyrAPTrackerTest, ReportFileThatCannotBeMade_RaisesInvalidInternalData) {
  KyrAPTSetConsole(0);
  KyrAPTStart("Op");
  EXPECT_THROW(KyrAPTEnd(1), KyrTopOpInError);
  EXPECT_EQ(CheckMultirun(), 0) << "multi-run tracking is not switched on";
}

}  // namespace

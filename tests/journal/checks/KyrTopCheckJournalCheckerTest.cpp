// The journal checker as an operator: verdicts, throw mode, CheckOn.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopCheckJournalType.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrUnicodeString.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;

// Restores the process-wide settings a test changes.
class SettingsGuard {
 public:
  SettingsGuard()
      : level_(KyrTopCheckJournalManagement::_KyrTopCheckJournalLevel),
        full_(KyrTopCheckJournalManagement::_KyrTCJFullCheck) {}
  ~SettingsGuard() {
    KyrTopCheckJournalManagement::_KyrTopCheckJournalLevel = level_;
    KyrTopCheckJournalManagement::_KyrTCJFullCheck = full_;
    KyrTopCheckJournal::UnsetThrowOnError();
  }

 private:
  int level_;
  int full_;
};
}  // namespace

class KyrTopCheckJournalCheckerTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  SettingsGuard guard_;
  Bodies bodies_;
};

// The result is the input cube and the journal says nothing: good when the cube was left
// intact, bad when it was consumed; in throw mode the bad journal throws.
TEST_F(KyrTopCheckJournalCheckerTest, Check_VerdictAndThrowMode) {
  {
    KyrTopCheckJournal checker(&bodies_.Journal(), bodies_.Body(0));
    checker.AddInputBody(bodies_.Body(0), static_cast<KyrTopCheckJournalType>(33));
    checker.Check();
    EXPECT_EQ(checker.JournalIsNotGood(), 0);
  }
  {
    KyrTopCheckJournal checker(&bodies_.Journal(), bodies_.Body(0));
    checker.AddInputBody(bodies_.Body(0), static_cast<KyrTopCheckJournalType>(32));
    checker.Check();
    EXPECT_NE(checker.JournalIsNotGood(), 0);
    KyrTopCheckJournal::SetThrowOnError(1);
    EXPECT_THROW(checker.Check(), KyrTopOpInError);
    KyrTopCheckJournal::SetThrowOnError(0);
    EXPECT_THROW(checker.Check(), KyrTopOpInError) << "0 switches throwing on like any argument";
    KyrTopCheckJournal::UnsetThrowOnError();
    EXPECT_NO_THROW(checker.Check());
  }
}

// A bad journal throws, with the throw mode off, only in a run that gives a test-scenario output:
// scenario names without an output are no such run.
TEST_F(KyrTopCheckJournalCheckerTest, Check_BadJournalThrowsUnderAScenarioOutputOnly) {
  const struct {
    const char* name;
    const char* noxName;
    const char* output;
    bool throws;
  } rows[] = {{"no scenario", nullptr, nullptr, false},
              {"names without output", "SomeTest", nullptr, false},
              {"output without names", nullptr, "/tmp/SomeTest", true},
              {"names and output", "SomeTest", "/tmp/SomeTest", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxIsUnderNox::SetNames(nullptr, row.noxName, nullptr);
    KyrOrxIsUnderNox::SetOutput(row.output);
    KyrTopCheckJournal bad(&bodies_.Journal(), bodies_.Body(0));
    bad.AddInputBody(bodies_.Body(0), static_cast<KyrTopCheckJournalType>(32));
    std::string message;
    try {
      bad.Check();
    } catch (const KyrTopOpInError& error) {
      message = error.GetMessageId();
    }
    EXPECT_EQ(message, row.throws ? "TopObInCheckJournal_ERR_4000" : "");
    EXPECT_NE(bad.JournalIsNotGood(), 0);
    KyrTopCheckJournal good(&bodies_.Journal(), bodies_.Body(0));
    good.AddInputBody(bodies_.Body(0), static_cast<KyrTopCheckJournalType>(33));
    EXPECT_NO_THROW(good.Check());
    KyrOrxIsUnderNox::SetNames(nullptr, nullptr, nullptr);
    KyrOrxIsUnderNox::SetOutput(nullptr);
  }
}

class KyrTopCheckJournalTestPeer {
 public:
  static void DumpTracesDebug(KyrTopCheckJournal& checker, const char* text) {
    checker.DumpTracesDebug(text);
  }
};

// The debug trace names the checker by the count of checkers built, with the text when given.
TEST_F(KyrTopCheckJournalCheckerTest, DumpTracesDebug_NamesTheCheckerNumber) {
  KyrTopCheckJournal checker(&bodies_.Journal(), nullptr);
  const std::string number = std::to_string(KyrTopCheckJournal::_ID);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTopCheckJournalTestPeer::DumpTracesDebug(checker, "Step");
  const std::string withText = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  KyrTopCheckJournalTestPeer::DumpTracesDebug(checker, nullptr);
  const std::string withoutText = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(withText, "\nKyrTopCheckJournal number " + number + " : Step\n\n");
  EXPECT_EQ(withoutText, "\nKyrTopCheckJournal number " + number + "\n\n");
}

// An empty journal without result body cannot be judged.
TEST_F(KyrTopCheckJournalCheckerTest, Check_EmptyJournalWithoutResult) {
  KyrTopCheckJournal checker(&bodies_.Journal(), nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  checker.Check();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(checker.JournalIsNotGood(), 1);
  EXPECT_NE(KyrOrxOutput::GetOut().GetText().find("KyrTopCheckJournal::Run() : Undefined Journal "
                                                  "Kind"),
            std::string::npos);
}

// CheckOn follows the throw mode and the level "KyrTopCheckJournal".
TEST_F(KyrTopCheckJournalCheckerTest, CheckOn_ThrowModeOrPositiveLevel) {
  for (int level : {1, 0, -1}) {
    KyrTopCheckJournalManagement::_KyrTopCheckJournalLevel = level;
    EXPECT_EQ(KyrTopCheckJournal::CheckOn(), level > 0 ? 1 : 0) << level;
  }
  KyrTopCheckJournal::SetThrowOnError(7);
  EXPECT_EQ(KyrTopCheckJournal::CheckOn(), 1);
  KyrTopCheckJournal::UnsetThrowOnError();
  EXPECT_EQ(KyrTopCheckJournal::CheckOn(), 0);
}

// The full-check option leaves the full-check setting as it was.
TEST_F(KyrTopCheckJournalCheckerTest, Check_FullCheckOptionIsRestored) {
  KyrTopCheckJournalManagement::_KyrTCJFullCheck = 0;
  KyrTopCheckJournal checker(&bodies_.Journal(), bodies_.Body(0));
  checker.AddInputBody(bodies_.Body(0), static_cast<KyrTopCheckJournalType>(33));
  checker.SetJournalCheckOption(KyrTopCheckJournal::kRuleFullCheck, 1);
  checker.Check();
  EXPECT_EQ(KyrTopCheckJournalManagement::_KyrTCJFullCheck, 0);
  EXPECT_EQ(checker.JournalIsNotGood(), 0);
}

// The basic check ends every report line with the journal output's line-end text: an HTML
// break while the HTML output is on, nothing more in plain text.
TEST_F(KyrTopCheckJournalCheckerTest, BasicCheckJournal_LineEndsFollowTheHtmlSwitch) {
  std::string texts[2];
  for (unsigned char html : {0, 1}) {
    KyrTopCheckJournal checker(&bodies_.Journal(), bodies_.Body(0));
    checker.AddInputBody(bodies_.Body(0), static_cast<KyrTopCheckJournalType>(32));
    KyrOrxOutput out;
    KyrOrxJournalManagement::SetHTMLOutput(html);
    EXPECT_NE(checker.BasicCheckJournal(0, &out), 0);
    KyrOrxJournalManagement::SetHTMLOutput(0);
    texts[html] = out.GetText();
  }
  ASSERT_FALSE(texts[0].empty());
  EXPECT_EQ(texts[0].find("<BR>"), std::string::npos) << texts[0];
  std::string plain = texts[1];
  for (size_t at; (at = plain.find("<BR>\n")) != std::string::npos;) plain.erase(at, 4);
  EXPECT_EQ(plain, texts[0]) << "each line of the HTML report ends in a break";
  EXPECT_NE(texts[1].find("<BR>\n"), std::string::npos) << texts[1];
}

// The headings of a report: the short one without the detailed flag, the framed one with it,
// the feature's name (anchored on the result's tag in HTML mode) and the detail stream's own.
struct HeadingRow {
  const char* name;
  unsigned char detailed;
  unsigned char html;
  std::string verdict;  // "#" stands for the result's persistent tag
  std::string detail;
  /// Names the row in the test output.
  friend void PrintTo(const HeadingRow& row, std::ostream* os) { *os << row.name; }
};

class KyrTopCheckJournalHeadingTest : public KyrTopCheckJournalCheckerTest,
                                      public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(KyrTopCheckJournalHeadingTest, BasicCheckJournal_WritesTheHeadings) {
  const HeadingRow& row = GetParam();
  const KyrUnicodeString feature("Pad.1");
  std::ostringstream verdict, detail;
  bodies_.Body(0)->GetBoundImplementation()->SetPersistentTag(7);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrTopCheckJournal checker(nullptr, &bodies_.Factory(), KyrTopData(configuration),
                             bodies_.Body(0), &feature, 1, &verdict, &detail, row.detailed, 0, 0,
                             row.html);
  verdict.str("");
  detail.str("");
  KyrOrxJournalManagement::SetHTMLOutput(row.html);
  checker.BasicCheckJournal(0, nullptr);
  KyrOrxJournalManagement::SetHTMLOutput(0);
  const std::string tag = "7";
  auto withTag = [&](std::string text) {
    if (size_t at = text.find('#'); at != std::string::npos) text.replace(at, 1, tag);
    return text;
  };
  // The result has no journal: the report goes on past the heading.
  EXPECT_EQ(verdict.str().rfind(withTag(row.verdict), 0), 0u) << verdict.str();
  EXPECT_EQ(detail.str(), withTag(row.detail));
  configuration->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopCheckJournalHeadingTest,
    ::testing::Values(
        HeadingRow{"Short", 0, 0, "\n*** Checking Topological Report for Feature Pad.1 : ",
                   "\n*** Checking Topological Report for Feature Pad.1 : possible "
                   "ERRORS/WARNINGS follow\n"},
        HeadingRow{"ShortHtml", 0, 1,
                   "<BR>\n*** Checking Topological Report for Feature <A NAME='#'>Pad.1</A> : ",
                   "<BR>\n*** Checking Topological Report for Feature <A NAME='#'>Pad.1</A> : "
                   "possible ERRORS/WARNINGS follow<BR>\n"},
        HeadingRow{"Detailed", 1, 0,
                   "\n" + std::string(60, '*') + "\n* Checking Topological Report for Feature "
                   "Pad.1\n" + std::string(60, '*') + "\n",
                   "\n*** Checking Topological Report for Feature Pad.1 : possible "
                   "ERRORS/WARNINGS follow\n"}),
    [](const ::testing::TestParamInfo<HeadingRow>& info) { return info.param.name; });

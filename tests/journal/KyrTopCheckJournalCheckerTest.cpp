// The journal checker as an operator: verdicts, throw mode, CheckOn.

#include <gtest/gtest.h>

#include <string>

#include "KyrJournalToolsTestBodies.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxOutput.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopOpInError.h"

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
    EXPECT_NO_THROW(checker.Check()) << "0 switches throwing off";
  }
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

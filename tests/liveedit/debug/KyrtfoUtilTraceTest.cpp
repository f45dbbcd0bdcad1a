// The operator trace of the face-editing layer: the level traces and their filters, the
// switches read at first use, no-spam, and the run-result report of a followed operator.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

#include "KyrAdvancedExtTopOperator.h"
#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrMathPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrString.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "liveedit/KyrTraceTestOperators.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoPhotoDebug.h"
#include "KyrtfoUtilTrace.h"
#include "persistent/KyrPersistentTestFixture.h"

namespace {
using kyr_test_trace::IdleAdvanced;
using kyr_test_trace::NamedOperator;

using Kind = KyrtfoUtilTrace_OperatorName;

// The standard output captured for the test; switches set are unset at the end, and the trace
// reads them again as in a new process.
class KyrtfoUtilTraceTest : public ::testing::Test {
 protected:
  // Tests change levels and modes through the setters and do not set them back, so each one starts
  // by forgetting the values read before. The redirection comes first, so that trace output lands
  // in the string that Out() returns.
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrReadOnceHooks::ForgetAll();
  }
  // The variables are removed before ForgetAll; the other way round, a read in between could keep
  // a switch of this test. The output is restored and attached again before the redirection ends,
  // because no-spam may have left it detached.
  void TearDown() override {
    for (const std::string& name : set_) ::unsetenv(name.c_str());
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrReadOnceHooks::ForgetAll();
    TFOTraceRestoreOrxoutForNoSpam();
    KyrOrxOutput::GetOut().SetDetached(false);
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // Sets debug switches (debugging made available) and has the trace read them again.
  void Switch(const char* name, const char* value) {
    ::setenv(name, value, 1);
    // Remembered so that TearDown unsets it even when an assertion fails. The same name twice does
    // no harm, as unsetting a missing variable succeeds.
    set_.push_back(name);
    KyrOrxDebugAvailableHooks::Force(1);
    // A value is kept after its first read, so a variable set later is noticed once the kept
    // values are forgotten.
    KyrReadOnceHooks::ForgetAll();
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }
  static void Clear() { KyrOrxOutput::GetOut().ClearText(); }

  std::vector<std::string> set_;
};

TEST_F(KyrtfoUtilTraceTest, Defaults_EverythingSilentAndEveryKindShown) {
  EXPECT_EQ(GetTFOTraceMaxLevel(), 0);
  EXPECT_EQ(GetTFOTraceMinLevel(), 0);
  EXPECT_EQ(GetTFOTraceRunResult(), 0);
  EXPECT_EQ(GetTFOTraceNoSpam(), 0);
  EXPECT_STREQ(GetTFOTracePathName(), "console");
  // The loop covers the numbers without a name of their own too, such as 12 and 33: with no
  // display switch set, they count as shown like the rest.
  for (int kind = 0; kind < KyrtfoUtilTrace_OperatorNameCount; ++kind)
    EXPECT_EQ(GetTFOTraceOperatorDisplayStatus(static_cast<Kind>(kind)), 1) << kind;
  // Both bounds are 0 here, so a line of level 1 or 3 is above the range and must vanish, whatever
  // its kind.
  TFOTraceLevel1or2(KyrtfoUtilTrace_ModifyFace, KyrtfoUtilTrace_CONSTRUCTOR_BEGINNING, 1);
  TFOTraceLevelN(1, KyrtfoUtilTrace_ModifyFace, "text", nullptr, 1);
  TFOTraceLevelN(3, 59, "legacy\n");
  TFOTraceBeep();
  TFOTraceBeforeRun("named");
  TFOTraceAfterRun("named", 1);
  EXPECT_EQ(TFOTraceMessage1Run("message"), 0u) << "no run output, no timer";
  TFOTraceInterruptMessage();
  EXPECT_EQ(Out(), "");
  // A null stream is how the query says that nothing is to be written, so callers must test the
  // result before they use it. The number 200, far above the kinds named in the next test, must
  // give null as well.
  EXPECT_EQ(GetTFOTraceOuput(1, KyrtfoUtilTrace_ModifyFace), nullptr);
  EXPECT_EQ(GetTFOTraceOuput(1, 200), nullptr);
}

// The numbering has gaps that read as "Unknown". The rows sit on both sides of them, for example
// 32, 33 and 34, so that a name table shifted by one entry fails here.
TEST_F(KyrtfoUtilTraceTest, OperatorNames_FixedByKind) {
  const struct {
    int kind;
    const char* name;
  } cases[] = {{0, "DebugMessage"},
               {1, "ModifyFace"},
               {11, "RemoveFeature"},
               {12, "Unknown"},
               {15, "RedoFeature"},
               {32, "Fillet"},
               {33, "Unknown"},
               {34, "Runner"},
               {44, "Interrupt"},
               {46, "GroupOperator"},
               {47, "Unknown"},
               {48, "AdvancedRemoveFace"},
               {59, "FaceAnalyzer"},
               {66, "RemoveDraft"},
               {67, "Unknown"},
               {70, "FilletScar"},
               {76, "AutoPartitioning_QualityChecker"},
               {78, "VolumeMerger"},
               {79, "Unknown"}};
  for (const auto& c : cases)
    EXPECT_STREQ(GetTFOTraceOpName(static_cast<Kind>(c.kind)), c.name) << c.kind;
}

// With the range 2 to 3, level 1 falls below and level 4 above, while both bounds themselves are
// shown. The display flag is a second condition: level 2 is in range, yet kind 59 is hidden once
// its flag is 0, and kind 58 stays visible.
TEST_F(KyrtfoUtilTraceTest, LevelRange_BoundsIncludedAndDisplayFlagFilters) {
  SetTFOTraceMinLevel(2);
  SetTFOTraceMaxLevel(3);
  const struct {
    int level;
    bool shown;
  } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases)
    EXPECT_EQ(GetTFOTraceOuput(c.level, KyrtfoUtilTrace_FaceAnalyzer) != nullptr, c.shown)
        << c.level;
  SetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_FaceAnalyzer, 0);
  EXPECT_EQ(GetTFOTraceOuput(2, KyrtfoUtilTrace_FaceAnalyzer), nullptr);
  EXPECT_EQ(GetTFOTraceOuput(2, 59), nullptr) << "the integer form is the same query";
  EXPECT_NE(GetTFOTraceOuput(2, 58), nullptr);
}

// With no display switch set, the kinds are shown; setting one turns this round, so that kinds
// without their own switch are hidden.
TEST_F(KyrtfoUtilTraceTest, DisplaySwitches_OneSetShowsOnlyThatKind) {
  Switch("KyrTFOTrace_ModifyFace", "1");
  // This second call forgets the values again, so both variables are in place when the first query
  // below reads them.
  Switch("KyrGMTessformOperator_MaxLevelTrace", "5");
  EXPECT_EQ(GetTFOTraceMaxLevel(), 5);
  EXPECT_EQ(GetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_ModifyFace), 1);
  EXPECT_EQ(GetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_SingleModifyFace), 0);
  EXPECT_EQ(GetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_DebugMessage), 0);
  // Without debugging every switch of the debug readers counts as unset.
  KyrOrxDebugAvailableHooks::Force(0);
  // Both variables are still set in the environment at this point. The defaults come back because
  // debugging is unavailable when the values are read again, which needs the kept ones to be
  // dropped first.
  KyrReadOnceHooks::ForgetAll();
  EXPECT_EQ(GetTFOTraceMaxLevel(), 0);
  EXPECT_EQ(GetTFOTraceOperatorDisplayStatus(KyrtfoUtilTrace_SingleModifyFace), 1);
}

TEST_F(KyrtfoUtilTraceTest, LevelLines_TextsPointsAndResults) {
  SetTFOTraceMinLevel(1);
  SetTFOTraceMaxLevel(2);
  // The last argument decides on the line end: 1 adds the newline and 0 leaves it out, which is
  // why the expected RUN_END line stops without one. The point in the code picks the level, here 1
  // for the constructor and 2 for the run.
  TFOTraceLevel1or2(KyrtfoUtilTrace_ModifyFace, KyrtfoUtilTrace_CONSTRUCTOR_BEGINNING, 1);
  TFOTraceLevel1or2(KyrtfoUtilTrace_ModifyFace, KyrtfoUtilTrace_RUN_END, 0);
  EXPECT_EQ(Out(),
            "GMTFO - Level1 - ModifyFace  - CONSTRUCTOR_BEGINNING\n"
            "GMTFO - Level2 - ModifyFace  - RUN_END");
  SetTFOTraceMaxLevel(1);
  Clear();
  // RUN_BEGINNING is a level 2 point and is dropped now that the maximum is 1, so the text holds
  // the destructor line alone.
  TFOTraceLevel1or2(KyrtfoUtilTrace_ModifyFace, KyrtfoUtilTrace_RUN_BEGINNING, 1);
  TFOTraceLevel1or2(KyrtfoUtilTrace_ModifyFace, KyrtfoUtilTrace_DESTRUCTOR_END, 1);
  EXPECT_EQ(Out(), "GMTFO - Level1 - ModifyFace  - DESTRUCTOR_END\n") << "only 0 and 9 are level 1";

  // The failure code has its top bit set and is negative as a 32-bit signed value, hence the cast.
  // The code 2 has no text of its own and gets the general one.
  const struct {
    int32_t code;
    const char* text;
  } results[] = {{0, "S_OK"},
                 {1, "S_FALSE"},
                 {static_cast<int32_t>(0x80004005u), "E_FAIL"},
                 {2, "hresult to code"}};
  for (const auto& r : results) {
    Clear();
    // The result goes in by pointer, so that null can mean "no result to print", as in the calls
    // that pass nullptr. Its text follows the message directly; the blank in "done " is the
    // caller's.
    TFOTraceLevelN(1, KyrtfoUtilTrace_Fillet, "done ", &r.code, 1);
    EXPECT_EQ(Out(), std::string("GMTFO - Level1 - Fillet  - done ") + r.text + "\n");
  }
  Clear();
  // This form adds no newline: the text brings its own, and the expected line has just one.
  TFOTraceLevelN(1, 12, "legacy\n");
  EXPECT_EQ(Out(), "GMTFO - Level1 - Unknown  - legacy\n");
}

TEST_F(KyrtfoUtilTraceTest, CpuTimeFragmentAndBeep) {
  SetTFOTraceMinLevel(1);
  SetTFOTraceMaxLevel(1);
  SetTFOTraceCPUTime(1);
  SetTFOTraceBeep(1);
  TFOTraceLevelN(1, KyrtfoUtilTrace_Fillet, "t", nullptr, 1);
  TFOTraceBeep();
  // Times differ from run to run, so fixed pieces are looked for instead of the whole text. The
  // rfind from position 0 is a test of the beginning: the time fragment follows the operator name
  // with no separator.
  const std::string out = Out();
  EXPECT_EQ(out.rfind("GMTFO - Level1 - FilletTime CPU (ms) - ", 0), 0u) << out;
  EXPECT_NE(out.find(" - Time Elapsed (ms)- "), std::string::npos);
  EXPECT_NE(out.find(" -   - t\n"), std::string::npos);
  EXPECT_NE(out.find("Beep\a\n"), std::string::npos);
}

// Zero and negative values both read back as 4, so neither can be used to switch the run lines
// off. A positive value such as 7 is kept as it is.
TEST_F(KyrtfoUtilTraceTest, RunLevelFilter_ZeroReadsAsFourNegativeStoresFour) {
  EXPECT_EQ(GetTFOTraceRunLevelFilter(), 4);
  SetTFOTraceRunLevelFilter(0);
  EXPECT_EQ(GetTFOTraceRunLevelFilter(), 4);
  SetTFOTraceRunLevelFilter(-1);
  EXPECT_EQ(GetTFOTraceRunLevelFilter(), 4);
  SetTFOTraceRunLevelFilter(7);
  EXPECT_EQ(GetTFOTraceRunLevelFilter(), 7);
}

TEST_F(KyrtfoUtilTraceTest, NoSpam_OtherWritesLostTraceLinesKept) {
  SetTFOTraceMinLevel(1);
  SetTFOTraceMaxLevel(1);
  // From here the standard output is detached, and the trace attaches it just for its own lines:
  // "kept" arrives, the writes before and after it do not.
  SetTFOTraceNoSpam(1);
  KyrOrxOutput::GetOut() << "lost ";
  TFOTraceLevelN(1, KyrtfoUtilTrace_Fillet, "kept", nullptr, 1);
  KyrOrxOutput::GetOut() << "lost again";
  // Restore and Disable form a pair for code that wants its own text through while no-spam is on,
  // so "mine" gets out between them.
  TFOTraceRestoreOrxoutForNoSpam();
  KyrOrxOutput::GetOut() << "mine";
  TFOTraceDisableOrxoutForNoSpam();
  EXPECT_EQ(Out(), "GMTFO - Level1 - Fillet  - kept\nmine");
  // Switching no-spam off attaches the output again without a call to Restore, which the "!"
  // proves.
  SetTFOTraceNoSpam(0);
  KyrOrxOutput::GetOut() << "!";
  EXPECT_EQ(Out(), "GMTFO - Level1 - Fillet  - kept\nmine!");
}

TEST_F(KyrtfoUtilTraceTest, PathName_EmptyIsConsoleAndAFileReceivesTheLines) {
  const std::string path = ::testing::TempDir() + "tfo47c_trace.txt";
  SetTFOTraceMinLevel(1);
  SetTFOTraceMaxLevel(1);
  SetTFOTracePathName(path.c_str());
  EXPECT_EQ(GetTFOTracePathName(), path);
  TFOTraceLevelN(1, KyrtfoUtilTrace_Fillet, "to file", nullptr, 1);
  // An empty name stands for the console. The file is read after this change of target, so the
  // test does not show that a line reaches the file while it is still in use.
  SetTFOTracePathName("");
  EXPECT_STREQ(GetTFOTracePathName(), "console");
  EXPECT_EQ(Out(), "");
  FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  char line[100] = {};
  ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
  std::fclose(file);
  std::remove(path.c_str());
  EXPECT_STREQ(line, "GMTFO - Level1 - Fillet  - to file\n");
}

// The wait is announced as a level 2 line of the Interrupt kind. At the default maximum of 0
// nothing is written; raising the maximum is enough, as the minimum stays 0.
TEST_F(KyrtfoUtilTraceTest, WaitOnlyForDebug_AnnouncedWhenInterruptIsShown) {
  WaitOnlyForDebug(0);
  EXPECT_EQ(Out(), "");
  SetTFOTraceMaxLevel(2);
  WaitOnlyForDebug(2);
  EXPECT_EQ(Out(), "GMTFO - Level2 - Interrupt  - For debug : Wait 2 ms\n");
}

// ---- The run-result report ------------------------------------------------------------

class RunResult : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrReadOnceHooks::ForgetAll();
    box_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  }
  // The operators are released while the base fixture still stands, since they were made on its
  // factory. The dated gate is reset here because one test closes it.
  void TearDown() override {
    for (NamedOperator* op : ops_) op->Release();
    KyrReadOnceHooks::ForgetAll();
    KyrOrxOutput::GetOut().SetDetached(false);
    KyrOrxOutput::RedirectStandardToStrings(false);
    SetWeekVersioningForTest("TFOTRACE_HIDEOPE", -1);
    KyrPersistentTest::TearDown();
  }
  // Returns the extension, which is what the follow functions take, while the list keeps the
  // operator around it for TearDown to release. The id is the name that appears in the trace
  // lines.
  IdleAdvanced* Make(const char* id) {
    auto* ext = new IdleAdvanced(&geoFactory_, box_.BodyItf(), configuration_);
    ops_.push_back(new NamedOperator(&geoFactory_, KyrTopData(configuration_, &journal_), ext, id));
    return ext;
  }
  static std::string Out() { return KyrOrxOutput::GetOut().GetText(); }

  KyrTestBrep box_{geoFactory_};
  KyrOrxJournalList journal_;
  std::vector<NamedOperator*> ops_;
};

// The same call starts and ends the following: the first one with an operator makes it the
// followed one, the next one with that operator ends it. A call for another operator in between
// changes nothing. Asking with null tells whether no operator is followed.
TEST_F(RunResult, WithoutTheFlag_OnlyTheFirstOperatorIsKept) {
  IdleAdvanced* first = Make("First");
  IdleAdvanced* inner = Make("Inner");
  EXPECT_EQ(TFOTraceIsFirstOperator(nullptr), 1);
  TFOTraceFollowRunOfFirstOperator(first, 1);
  TFOTraceFollowRunOfFirstOperator(inner, 1);
  EXPECT_EQ(TFOTraceIsFirstOperator(first), 1);
  EXPECT_EQ(TFOTraceIsFirstOperator(inner), 0);
  EXPECT_EQ(TFOTraceIsFirstOperator(nullptr), 0);
  TFOTraceFollowRunOfFirstOperator(first, 1);
  EXPECT_EQ(TFOTraceIsFirstOperator(nullptr), 1);
  EXPECT_EQ(Out(), "");
}

// Depth is 1 for the followed operator and 2 inside "inner", with two dashes of indentation for
// each level below the first. Result 0 prints Ko and 1 prints Ok. A body gets a short name when
// first mentioned, B1 here, and the list at the end ties that name to its tag.
TEST_F(RunResult, TextMode_HeaderLinesByDepthAndBodyList) {
  SetTFOTraceRunResult(1);
  IdleAdvanced* first = Make("FirstOpe");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  EXPECT_EQ(GetTFOTraceNoSpam(), 1) << "text mode switches no-spam on";
  KyrOrxOutput::GetOut() << "spam";
  TFOTraceBeforeRun("inner");
  TFOTraceMessage2Result("step", 0, box_.BodyItf(), 0);
  TFOTraceAfterRun("inner", 0);
  TFOTraceFollowRunOfFirstOperator(first, 1);
  const std::string expected =
      "\n"
      "----------------------------------------------------------\n"
      "TFOTRACE : FirstOpe : run = 2\n"
      "----------------------------------------------------------\n"
      "TFOTRACE : 1 : Run  : FirstOpe\n"
      "TFOTRACE : 2 : Run  : --inner\n"
      "TFOTRACE : 2 : Ko   : --step :  :  B1 \n"
      "TFOTRACE : 2 : Ko   : --inner\n"
      "TFOTRACE : 1 : Ok   : FirstOpe : \n"
      "\n"
      " --- Body List ---\n"
      " B1 : tag" +
      std::to_string(box_.BodyItf()->GetImpl()->GetTag()) + "\n\n";
  EXPECT_EQ(Out(), expected);
  EXPECT_EQ(TFOTraceIsFirstOperator(nullptr), 1);
}

// With a filter of 2 the depth runs 1, 2, 3, 2, 1 and the lines at depth 3 are left out. They must
// still count, or the closing line of "two" and the message after it would show a wrong depth.
TEST_F(RunResult, RunLevelFilter_DeeperLinesOmittedDepthStillCounted) {
  SetTFOTraceRunResult(1);
  SetTFOTraceRunLevelFilter(2);
  IdleAdvanced* first = Make("FirstOpe");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  TFOTraceBeforeRun("two");
  TFOTraceBeforeRun("three");
  TFOTraceAfterRun("three", 1);
  TFOTraceAfterRun("two", 1);
  TFOTraceMessage1Run("back at one");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  const std::string out = Out();
  EXPECT_NE(out.find("TFOTRACE : 2 : Run  : --two\n"), std::string::npos);
  EXPECT_EQ(out.find("three"), std::string::npos);
  EXPECT_NE(out.find("TFOTRACE : 2 : Ok   : --two\n"), std::string::npos);
  EXPECT_NE(out.find("TFOTRACE : 1 : Run  : back at one"), std::string::npos);
}

// The limit of 1 lists B1 in full; then come the dots and the last body, B2, whose tag is given
// although it is over the limit.
TEST_F(RunResult, BodyCountLimit_LeftOutBodiesAndTheLastTag) {
  ::setenv("KyrGMTessformOperator_NbMaxDisplayBodyTrace", "1", 1);
  KyrReadOnceHooks::ForgetAll();
  SetTFOTraceRunResult(1);
  KyrTestBrep second(geoFactory_);
  second.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  IdleAdvanced* first = Make("FirstOpe");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  TFOTraceMessage2Result("one", 1, box_.BodyItf(), 0);
  TFOTraceMessage2Result("other", 1, second.BodyItf(), 0);
  TFOTraceFollowRunOfFirstOperator(first, 1);
  ::unsetenv("KyrGMTessformOperator_NbMaxDisplayBodyTrace");
  const std::string out = Out();
  const std::string last = std::to_string(second.BodyItf()->GetImpl()->GetTag());
  EXPECT_NE(out.find(" --- Body List ---\n B1 : tag"), std::string::npos) << out;
  EXPECT_NE(out.find(" ... \n B2 : tag" + last + "\n"), std::string::npos) << out;
}

// The hide text "Hidden" is matched inside the name "MyHiddenOpe", so a part of the name is
// enough. A hidden operator does not take the place of the first one, which leaves it free for the
// operator run inside it.
TEST_F(RunResult, HiddenOperator_NotFollowedAndItsInnerOperatorBecomesFirst) {
  ::setenv("KyrGMTessformOperator_HideOperatorTrace", "Hidden", 1);
  KyrOrxDebugAvailableHooks::Force(1);
  KyrReadOnceHooks::ForgetAll();
  SetTFOTraceRunResult(1);
  IdleAdvanced* hidden = Make("MyHiddenOpe");
  IdleAdvanced* inner = Make("InnerOpe");
  TFOTraceFollowRunOfFirstOperator(hidden, 1);
  EXPECT_EQ(Out(), "");
  TFOTraceFollowRunOfFirstOperator(inner, 1);
  EXPECT_EQ(TFOTraceIsFirstOperator(inner), 1);
  // Ends the following of the inner operator; otherwise the hidden one could not become first
  // below, whatever the gate says.
  TFOTraceFollowRunOfFirstOperator(inner, 1);
  // With the dated gate closed the hide text is not used.
  SetWeekVersioningForTest("TFOTRACE_HIDEOPE", 0);
  TFOTraceFollowRunOfFirstOperator(hidden, 1);
  EXPECT_EQ(TFOTraceIsFirstOperator(hidden), 1);
  TFOTraceFollowRunOfFirstOperator(hidden, 1);
  ::unsetenv("KyrGMTessformOperator_HideOperatorTrace");
  // TearDown of this fixture does not touch the forced debugging state, so the test has to undo it
  // itself.
  KyrOrxDebugAvailableHooks::Force(-1);
}

// The runner gets a single line at depth 0 and is not followed, so the next operator starts the
// report as if it were the outermost one.
TEST_F(RunResult, Runner_AnnouncedOnlyAndTheOperatorItRunsIsFollowed) {
  SetTFOTraceRunResult(1);
  IdleAdvanced* runner = Make("GMTessformRunner");
  IdleAdvanced* inner = Make("InnerOpe");
  TFOTraceFollowRunOfFirstOperator(runner, 1);
  EXPECT_EQ(Out(), "\nTFOTRACE : 0 : Run  :GMTessformRunner\n\n");
  TFOTraceFollowRunOfFirstOperator(inner, 1);
  EXPECT_EQ(TFOTraceIsFirstOperator(inner), 1);
}

TEST_F(RunResult, Interruptions_FirstOneToldApartAndSummedUpAtTheEnd) {
  SetTFOTraceRunResult(1);
  SetTFOTraceCPUTime(1);
  IdleAdvanced* first = Make("FirstOpe");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  TFOTraceInterruptMessage();
  TFOTraceInterruptMessage();
  TFOTraceFollowRunOfFirstOperator(first, 1);
  const std::string out = Out();
  const size_t firstAt = out.find("First InterruptionRequest TRUE");
  ASSERT_NE(firstAt, std::string::npos) << out;
  // "First " has six characters, so a search from ten characters on starts inside the first
  // "InterruptionRequest" and cannot find it again. A match therefore has to be the second
  // interruption.
  EXPECT_NE(out.find("InterruptionRequest TRUE", firstAt + 10), std::string::npos);
  EXPECT_NE(out.find("Interrupt after "), std::string::npos);
  EXPECT_NE(out.find(" after first interruption"), std::string::npos);
  // A line that opens a run has its time but no duration yet, so the second column is blank.
  EXPECT_NE(out.find("s :        : 1 : Run  : FirstOpe"), std::string::npos) << "time columns";
}

TEST_F(RunResult, HtmlMode_TableInAFileNamedAfterTheTracePath) {
  const std::string path = ::testing::TempDir() + "tfo47c_run.html";
  SetTFOTraceRunResult(1);
  SetTFOTraceRunResultFileMode(1);
  SetTFOTracePathName(path.c_str());
  IdleAdvanced* first = Make("FirstOpe");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  TFOTraceMessage2Result("step", 1, box_.BodyItf(), 0);
  // The result 0 is the source of the Ko looked for below, because the step before it was reported
  // with 1.
  TFOTraceFollowRunOfFirstOperator(first, 0);
  // As in the path test, the target goes back to the console before the file is read and removed.
  SetTFOTracePathName("console");
  EXPECT_EQ(GetTFOTraceNoSpam(), 0) << "the file mode leaves the standard output alone";
  FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
  std::fclose(file);
  std::remove(path.c_str());
  EXPECT_EQ(text.rfind("<html><body><hr><h1>FirstOpe : run = 2</h1><hr><table BORDER=\"1\">\n", 0),
            0u)
      << text;
  EXPECT_NE(text.find("<TR><TD>1</TD><TD><font color=\"#999999\"><b>Run </font></b></TD><TD>"
                      "FirstOpe</TD><TD>input</TD><TD>result </TD></TR>\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("<font color=\"#990000\"><b>Ko  </font></b>"), std::string::npos);
  EXPECT_NE(text.find("<tr><td> B1 </td><td> tag"), std::string::npos);
  EXPECT_NE(text.find("</body></html>\n"), std::string::npos);
}

// A photo library that only remembers the image files it was asked for.
std::vector<std::string> gImages;
class ImageNamePhoto : public KyrtfoPhotoDebug {
 public:
  void SetImageParameters(int, int, float) override {}
  // No image is written; the name alone is kept, which is enough to compare it with the link in
  // the table.
  void SaveImage(const KyrString& fileName, const KyrString&) override {
    gImages.push_back(fileName.CastToCharPtr());
  }
};
KyrtfoPhotoDebug* MakeImageNamePhoto(KyrGeoFactory*) { return new ImageNamePhoto; }

TEST_F(RunResult, HtmlMode_PhotosOfTheBodiesShownWhileTheirSwitchIsOn) {
  KyrTestModelDump::ScopedDirectory directory;
  KyrTestModelDump::ScopedSetting setting(KyrTestModelDump::SettingFor(directory.Path()).c_str());
  KyrOrxFunctionRegistry::Register(kKyrtfoPhotoDebugLibrary, kKyrtfoPhotoDebugMaker,
                                   reinterpret_cast<void*>(&MakeImageNamePhoto));
  KyrtfoPhotoDebugHooks::ForgetMaker();
  gImages.clear();
  // Clears what earlier tests met, so that the check at the end of the test speaks for this one
  // alone.
  ForgetOwedMembersMet();
  const std::string path = ::testing::TempDir() + "photo_run.html";
  SetTFOTraceRunResult(1);
  SetTFOTraceRunResultFileMode(1);
  SetTFOTracePathName(path.c_str());
  IdleAdvanced* first = Make("FirstOpe");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  TFOTraceBeforeRun(nullptr, "inner", box_.BodyItf());
  TFOTraceAfterRun(nullptr, 1, "inner", box_.BodyItf(), nullptr);
  TFOTraceFollowRunOfFirstOperator(first, 1);
  SetTFOTracePathName("console");
  KyrOrxFunctionRegistry::Register(kKyrtfoPhotoDebugLibrary, kKyrtfoPhotoDebugMaker, nullptr);
  KyrtfoPhotoDebugHooks::ForgetMaker();
  FILE* file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
  std::fclose(file);
  std::remove(path.c_str());
  // The image is named after the tag of the body, inside the directory of the setting, and not
  // after its short name in the trace.
  const std::string image =
      directory.Path().string() + "/" + std::to_string(box_.BodyItf()->GetImpl()->GetTag()) + ".jpg";
  ASSERT_FALSE(gImages.empty()) << text;
  EXPECT_EQ(gImages.front(), image);
  EXPECT_NE(text.find("<img src=\"" + image + "\">"), std::string::npos) << text;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A run-level filter raised while an operator is followed: the per-depth time arrays were made
// for the old filter, so the runs deeper than it have no time entries. Their lines are written
// without duration, and they must not take over the entries of the shallower runs: the run at
// the old deepest level keeps its own start time and so its own duration.
struct RaisedFilterRow {
  const char* name;
  int raisedTo;    // the filter set after the following started (it began with 4)
  int deeperRuns;  // runs nested below depth 4 after the filter was raised
};
// Lets the test framework print a row by its name instead of its raw bytes.
void PrintTo(const RaisedFilterRow& row, std::ostream* os) { *os << row.name; }

class RunResultRaisedFilter : public RunResult,
                              public ::testing::WithParamInterface<RaisedFilterRow> {};

// Burns processor time in a loop, because std::clock counts that and not elapsed time; a sleep
// would hardly move it.
void BurnCpu(double milliseconds) {
  const std::clock_t start = std::clock();
  while ((std::clock() - start) * 1000.0 / CLOCKS_PER_SEC < milliseconds) {
  }
}

// The duration column of the end line of `name` at `depth`, -1 when there is none.
double EndDuration(const std::string& out, int depth, const std::string& name) {
  std::string indentation;
  for (int i = 1; i < depth; ++i) indentation += "--";
  // For "four" at depth 4 this gives " : 4 : Ok   : ------four" and a newline. The newline keeps a
  // longer name with the same beginning from matching.
  const std::string tail = " : " + std::to_string(depth) + " : Ok   : " + indentation + name + "\n";
  const size_t at = out.find(tail);
  if (at == std::string::npos) return -1;
  // When the line is the first of the text, rfind gives npos, and adding 1 wraps it to 0, the
  // start of the text.
  const size_t lineStart = out.rfind('\n', at) + 1;
  double now = 0, duration = -1;
  // Both columns must be read: a line whose duration is blank yields one value and counts as
  // having none.
  if (std::sscanf(out.c_str() + lineStart, "TFOTRACE : %lfs : %lfs", &now, &duration) != 2)
    return -1;
  return duration;
}

TEST_P(RunResultRaisedFilter, DeeperRuns_KeepTheShallowerRunsTimes) {
  const RaisedFilterRow& row = GetParam();
  SetTFOTraceRunResult(1);
  SetTFOTraceCPUTime(1);
  IdleAdvanced* first = Make("FirstOpe");
  TFOTraceFollowRunOfFirstOperator(first, 1);
  // The case depends on the following having started with 4, since the time arrays are sized then.
  // Another default would make the rows test nothing.
  ASSERT_EQ(GetTFOTraceRunLevelFilter(), 4);
  TFOTraceBeforeRun("two");
  TFOTraceBeforeRun("three");
  TFOTraceBeforeRun("four");
  // The time is spent at depth 4, before the deeper runs start, so it belongs to the durations of
  // "four", "three" and "two".
  BurnCpu(60);
  SetTFOTraceRunLevelFilter(row.raisedTo);
  // For the row with three deeper runs, depths 5, 6 and 7 are opened here and closed below as 7,
  // 6, 5, within the raised filter of 8.
  for (int depth = 5; depth < 5 + row.deeperRuns; ++depth)
    TFOTraceBeforeRun(("deep" + std::to_string(depth)).c_str());
  for (int depth = 4 + row.deeperRuns; depth >= 5; --depth)
    TFOTraceAfterRun(("deep" + std::to_string(depth)).c_str(), 1);
  TFOTraceAfterRun("four", 1);
  TFOTraceAfterRun("three", 1);
  TFOTraceAfterRun("two", 1);
  TFOTraceFollowRunOfFirstOperator(first, 1);
  const std::string out = Out();
  // Zero shows two things: the line was written, as a missing one would give -1, and it has no
  // measured time.
  for (int depth = 5; depth < 5 + row.deeperRuns; ++depth)
    EXPECT_EQ(EndDuration(out, depth, "deep" + std::to_string(depth)), 0.0)
        << "no time entry for depth " << depth << "\n"
        << out;
  // Had a deeper run overwritten the start time of depth 4, the 60 ms burnt before it would be
  // lost and the duration would be near zero. The bound of 0.050 s leaves room for rounding.
  EXPECT_GE(EndDuration(out, 4, "four"), 0.050) << out;
  EXPECT_GE(EndDuration(out, 3, "three"), 0.050) << out;
}

// The row name becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, RunResultRaisedFilter,
                         ::testing::Values(RaisedFilterRow{"OneLevelDeeper", 5, 1},
                                           RaisedFilterRow{"ThreeLevelsDeeper", 8, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

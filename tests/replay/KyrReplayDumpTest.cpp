#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrReplayCheckFixture.h"
#include "KyrReplayDump.h"
#include "KyrTopCheckJournal.h"

namespace {

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

struct FreezeRow {
  const char* name;
  int mode;
  const char* line;
};

void PrintTo(const FreezeRow& row, std::ostream* os) { *os << row.name; }

class KyrReplayDumpFreeze : public KyrReplayCheckFixture,
                            public ::testing::WithParamInterface<FreezeRow> {};

TEST_P(KyrReplayDumpFreeze, Dump_WritesTheFreezeModeWord) {
  op_->SetFreezeMode(static_cast<KyrBodyFreezeMode>(GetParam().mode));
  op_->Dump(out_);
  EXPECT_NE(out_.GetText().find(GetParam().line), std::string::npos) << out_.GetText();
  EXPECT_EQ(CountOf(out_.GetText(), " FreezeMode = "), 1);
}

const FreezeRow kFreezeRows[] = {
    {"Off", 0, " FreezeMode = Off\n"},
    {"On", 1, " FreezeMode = On\n"},
    {"NoCompletion", 2, " FreezeMode = NoCompletion\n"},
    {"Unknown", 3, " FreezeMode = ???\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayDumpFreeze, ::testing::ValuesIn(kFreezeRows),
                         [](const auto& info) { return std::string(info.param.name); });

using KyrReplayDumps = KyrReplayCheckFixture;

TEST_F(KyrReplayDumps, Dump_WritesSettingsInOrder) {
  op_->EnableCellTracker(true);
  op_->Dump(out_);
  const std::string& text = out_.GetText();
  const auto level = text.find(" Orx Level = ");
  const auto freeze = text.find(" FreezeMode = Off\n");
  const auto definition = text.find(" Full definition of Input & Output = FALSE\n");
  const auto tracker = text.find(" CellTracker is enabled  \n");
  ASSERT_NE(level, std::string::npos) << text;
  ASSERT_NE(freeze, std::string::npos) << text;
  ASSERT_NE(definition, std::string::npos) << text;
  ASSERT_NE(tracker, std::string::npos) << text;
  EXPECT_LT(level, freeze);
  EXPECT_LT(freeze, definition);
  EXPECT_LT(definition, tracker);
}

TEST_F(KyrReplayDumps, DumpAfterDefinition_SaysTrue) {
  op_->RequireDefinitionOfInputAndOutputObjects();
  op_->Dump(out_);
  EXPECT_NE(out_.GetText().find(" Full definition of Input & Output = TRUE\n"), std::string::npos);
}

// With a result the operator names it and dumps its journal twice (before and after packing);
// without, the extension dumps all its results.
TEST_F(KyrReplayDumps, DumpOutputWithResult_NamesItAndDumpsTheJournalTwice) {
  KyrOrxJournalList journal;
  KyrTestOperator op(&factory_, KyrTopData(configuration_, &journal), KyrBodyFreezeMode_Off);
  op.SetResult(b_.BodyItf());
  op.DumpOutput(out_);
  KyrOrxOutput once;
  journal.Dump(once);
  const std::string tag = std::to_string(KyrReplayDump::TagOf(b_.BodyItf()));
  EXPECT_NE(out_.GetText().find(" KyrTopOperator::_Result = " + tag + "\n"), std::string::npos)
      << out_.GetText();
  ASSERT_FALSE(once.GetText().empty());
  EXPECT_EQ(CountOf(out_.GetText(), once.GetText()), 2) << out_.GetText();
}

TEST_F(KyrReplayDumps, DumpOutputWithoutResult_DumpsAllResults) {
  op_->Ext()->SetResult(b_.BodyItf());
  op_->DumpOutput(out_);
  const std::string tag = std::to_string(KyrReplayDump::TagOf(b_.BodyItf()));
  EXPECT_NE(out_.GetText().find("Result tag " + tag + "\n"), std::string::npos) << out_.GetText();
  EXPECT_EQ(out_.GetText().find("KyrTopOperator::_Result"), std::string::npos);
  EXPECT_EQ(out_.GetText().find("result bodies"), std::string::npos);
}

TEST_F(KyrReplayDumps, DumpTopOutputNullReference_NullReportAndBodyZero) {
  KyrOrxnullHooks::Reset();
  op_->DumpTopOutput(nullptr, out_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_NE(out_.GetText().find(" Reference Body  = 0\n"), std::string::npos) << out_.GetText();
}

TEST_F(KyrReplayDumps, ExtensionDump_HasNoOperatorOnlyLines) {
  op_->EnableCellTracker(true);
  op_->Ext()->Dump(out_);
  const std::string& text = out_.GetText();
  EXPECT_NE(text.find(" FreezeMode = Off\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Full definition of Input & Output = FALSE\n"), std::string::npos);
  EXPECT_EQ(text.find("CellTracker"), std::string::npos);
  EXPECT_EQ(text.find("Warning Diagnosis Reference"), std::string::npos);
}

TEST_F(KyrReplayDumps, WarningReferences_NumberedFromOneWithTheirIdentifiers) {
  auto* first = new KyrOrxDiagnosis("TopOpWarnOne", "KyrTopOp");
  auto* second = new KyrOrxDiagnosis("TopOpWarnTwo", "KyrTopOp");
  first->SetErrorId(4101);
  second->SetErrorId(4207);
  op_->Ext()->AppendWarningReference(first);
  op_->Ext()->AppendWarningReference(second);
  first->Release();
  second->Release();
  op_->Dump(out_);
  EXPECT_NE(out_.GetText().find(" Warning Diagnosis Reference: \n\t [1] = 4101\n\t [2] = 4207\n\n"),
            std::string::npos)
      << out_.GetText();
  KyrOrxOutput extensionDump;
  op_->Ext()->Dump(extensionDump);
  EXPECT_EQ(extensionDump.GetText().find("Warning Diagnosis Reference"), std::string::npos);
}

}  // namespace

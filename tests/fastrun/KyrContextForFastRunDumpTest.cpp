// Dumps, status summaries and status-change traces of the fast-run context.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrContextForFastRunInternal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"

namespace {

std::string DumpOf(KyrContextForFastRunExt& context) {
  KyrOrxOutput out;
  context.Dump(out);
  return out.GetText();
}

TEST(KyrContextForFastRunDumpTest, FreshContext_UnknownLevelsUnsetStatusesNoInternals) {
  KyrContextHolder context(new KyrTestPlainContext);
  const std::string id = std::to_string(context->GetId());
  const std::string rule = " ----------------------------------------------------------------- ";
  const std::string expected =
      "\n" + rule + "\n" + " Dump of an operator execution context created to allow a Fast Run \n" +
      rule + "\n" + "<TestPlainContext #" + id + ">\n" +
      " The old input bodies are tagged : \n"
      " The new input bodies are tagged : \n"
      " The old result body is tagged : \n"
      " The current status is Unset \n"
      " The status stored for replay is Unset \n"
      "The current smartification status is Unset.\n"
      "The smartification status stored for replay is Unset.\n"
      "Old journal size: -1;\n"
      "Fast level: -1;\n"
      "Fast level percentage: -1;\n"
      "Fast level stored for replay: -1;\n"
      "Fast level percentage stored for replay: -1;\n"
      "Smart level: -1\n"
      "Smart level stored for replay: -1\n"
      "\n"
      " The old journal follows : \n"
      " Number of internal contexts: 0\n"
      "\n" +
      rule + "\n";
  EXPECT_EQ(DumpOf(*context.context), expected);
}

TEST(KyrContextForFastRunDumpTest, ImpossibleTwice_BothReasonsInParentheses) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->SetFastRunStatusImpossible("one");
  context->SetFastRunStatusImpossible("two");
  EXPECT_THAT(DumpOf(*context.context),
              ::testing::HasSubstr(" The current status is Impossible (one - two)\n"));
}

TEST_F(KyrFastRunContextFixture, Dump_TagsOfBodiesAndEveryInternalContext) {
  KyrContextHolder context(new KyrTestPlainContext);
  context->AddInput(First(), Second());
  context->SetNbOldResults(2);
  const std::string text = DumpOf(*context.context);
  const std::string firstTag =
      std::to_string(First()->GetBoundImplementation()->GetPersistentTag());
  EXPECT_THAT(text, ::testing::HasSubstr(" The old input bodies are tagged : " + firstTag + " \n"));
  EXPECT_THAT(text, ::testing::HasSubstr(" Number of internal contexts: 2\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("Dump of Internal context 1 with Result ID 2\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("Dump of Internal context 2 with Result ID 3\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("<ContextForFastRunInternal #"));
}

struct StatusInfoRow {
  const char* name;
  KyrFastRunStatus fastRun;
  const char* fastRunReason;
  KyrSmartificationStatus smart;
  int oldObjects;  // -1: no old journal
  int fastObjects;
  const char* expected;  // after the description and a space
};

void PrintTo(const StatusInfoRow& row, std::ostream* os) { *os << row.name; }

class KyrContextStatusInfoTest : public KyrFastRunContextFixture,
                                 public ::testing::WithParamInterface<StatusInfoRow> {};

TEST_P(KyrContextStatusInfoTest, GetStatusInfo_OneLineSummary) {
  const StatusInfoRow& row = GetParam();
  KyrContextHolder context(new KyrTestPlainContext);
  if (row.oldObjects >= 0) {
    KyrOrxJournalList old(configuration_);
    for (int i = 0; i < row.oldObjects; ++i)
      old.ReportCreation(KyrListPtrKyrIOrxObject(), KyrTestModel::Itf(firstSolid_.faces[i]));
    context->SetOldResult(First(), &old, 1);
  }
  if (row.fastObjects >= 0) {
    auto* fast = new KyrOrxJournalList(configuration_);
    for (int i = 0; i < row.fastObjects; ++i)
      fast->ReportCreation(KyrListPtrKyrIOrxObject(), KyrTestModel::Itf(firstSolid_.faces[i]));
    context->SetFastJournal(fast);
  }
  if (row.fastRun == KyrFastRunImpossible) {
    context->SetFastRunStatusImpossible(row.fastRunReason);
  } else {
    context->SetStatus(row.fastRun);
  }
  if (row.smart == KyrSmartificationImpossible) {
    context->SetSmartificationStatusImpossible("smart reason");
  } else if (row.smart == KyrSmartificationDone) {
    context->SetSmartificationDone(2);
  }
  const std::string prefix = "<TestPlainContext #" + std::to_string(context->GetId()) + "> ";
  EXPECT_EQ(std::string(context->GetStatusInfo().CastToCharPtr()), prefix + row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrContextStatusInfoTest,
    ::testing::Values(
        StatusInfoRow{"BothUnset", KyrFastRunUnset, nullptr, KyrSmartificationUnset, -1, -1,
                      "Fast Run Status is Unset (Run of operator not begun or not finished); "
                      "Smartification Status is Unset"},
        StatusInfoRow{"Impossible", KyrFastRunImpossible, "why", KyrSmartificationImpossible, -1,
                      -1, "Fast Run Not Done (why); Smartification Not Done (smart reason)"},
        StatusInfoRow{"PossibleWithEmptyOldJournal", KyrFastRunPossible, nullptr,
                      KyrSmartificationDone, 0, 0,
                      "Fast Run Done (FastJournal size : 0 | FastJournal/OldJournal : 100.00%); "
                      "Smartification Done (SmartLevel size : 2)"},
        // 1 of 3 is 33.333...: the percentage is cut, not rounded.
        StatusInfoRow{"PossibleThird", KyrFastRunPossible, nullptr, KyrSmartificationUnset, 3, 1,
                      "Fast Run Done (FastJournal size : 1 | FastJournal/OldJournal : 33.33%); "
                      "Smartification Status is Unset"},
        StatusInfoRow{"PossibleWithoutJournals", KyrFastRunPossible, nullptr,
                      KyrSmartificationUnset, -1, -1,
                      "Fast Run Done (); Smartification Status is Unset"}),
    [](const ::testing::TestParamInfo<StatusInfoRow>& info) { return info.param.name; });

struct DecimalsRow {
  const char* name;
  double value;
  const char* text;
};

void PrintTo(const DecimalsRow& row, std::ostream* os) { *os << row.name; }

class KyrContextTwoDecimalsTest : public ::testing::TestWithParam<DecimalsRow> {};

TEST_P(KyrContextTwoDecimalsTest, FormatTwoDecimalsCut_CutsAndNeverRounds) {
  EXPECT_EQ(
      std::string(KyrContextForFastRunExt::FormatTwoDecimalsCut(GetParam().value).CastToCharPtr()),
      GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrContextTwoDecimalsTest,
    ::testing::Values(DecimalsRow{"Cut", 12.349, "12.34"}, DecimalsRow{"Hundred", 100.0, "100.00"},
                      DecimalsRow{"Third", 100.0 / 3.0, "33.33"},
                      DecimalsRow{"TwoThirds", 200.0 / 3.0, "66.66"},
                      DecimalsRow{"Zero", 0.0, "0.00"}, DecimalsRow{"Half", 0.5, "0.50"}),
    [](const ::testing::TestParamInfo<DecimalsRow>& info) { return info.param.name; });

TEST(KyrContextForFastRunDumpTest, GenericType_UnknownWithAWarning) {
  auto* context = new KyrContextForFastRunExt;
  KyrCapturedOutput captured;
  EXPECT_EQ(std::string(context->GetType().CastToCharPtr()), "UnknownContextForFastRun");
  EXPECT_THAT(captured.Text(),
              ::testing::HasSubstr("WARNING: The child class of KyrContextForFastRunExt hasn't "
                                   "redefined method GetType()\n"));
  EXPECT_THAT(
      captured.Text(),
      ::testing::HasSubstr("   > Set environment flag FastRun_Topo_Traces=DynamicContextType"));
  context->Release();
}

// With the traces on, a change of status to Impossible or Possible is written with the reason
// and a call stack; a change to Unset, or no change, writes nothing.
TEST(KyrContextForFastRunDumpDeathTest, TracesOn_ChangeLinesOnlyForRealChangesToZeroOrOne) {
  EXPECT_EXIT(
      {
        ::setenv("FastRun_Topo_Traces", "TRUE", 1);
        KyrOrxOutput::RedirectStandardToStrings(true);
        auto* context = new KyrTestPlainContext;
        context->SetStatus(KyrFastRunUnset);
        const bool silentWhenSame = KyrOrxOutput::GetOut().GetText().empty();
        context->SetFastRunStatusImpossible("because");
        const std::string impossible = KyrOrxOutput::GetOut().GetText();
        KyrOrxOutput::GetOut().ClearText();
        context->SetStatus(KyrFastRunUnset);
        const bool silentForUnset = KyrOrxOutput::GetOut().GetText().empty();
        context->SetSmartificationDone(3);
        const std::string smart = KyrOrxOutput::GetOut().GetText();
        context->Release();
        KyrOrxOutput::RedirectStandardToStrings(false);
        std::fprintf(stderr, "same=%d unset=%d\n%s%s", silentWhenSame, silentForUnset,
                     impossible.c_str(), smart.c_str());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      ::testing::AllOf(
          ::testing::HasSubstr("same=1 unset=1\n"),
          ::testing::ContainsRegex("DumpFastRunStatusChange: <TestPlainContext #[0-9]+> -> "
                                   "FastRun status passes to KyrFastRunImpossible \\(because\\)\n"
                                   "Dumping the call stack of the moment when the fastrun status "
                                   "is changed:\n"),
          ::testing::HasSubstr(" -> SmartificationStatus status passes to KyrSmartificationDone "
                               "(NbOldJournalElementsRetrievedBySmartification = 3)\n")));
}

}  // namespace

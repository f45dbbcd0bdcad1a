/*
 * Checks the text that operators and their extensions write when they dump themselves, their
 * results and a comparison with a reference. Each test puts the fixture's operator, or one of its
 * own, into a known state, dumps it to an output and searches the text for lines, their number and
 * their order. Tables cover the freeze mode, the volume tool and the fast-run status, where one
 * value selects the line. Most settings live in the extension, so several tests dump both objects
 * and compare which lines belong to the operator alone. The imprint mode depends on a switch read
 * once and therefore runs in its own process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrDRepBehavior.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVoBTool.h"
#include "KyrOrxnull.h"
#include "KyrReplayCheckFixture.h"
#include "KyrReplayDump.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopObjInternalError.h"

namespace {

// Overlapping hits count as well. The tests use it to show that a line, or a whole dump, appears
// exactly as often as expected and not merely at least once.
int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// The mode is kept as an int so that a row can hold a number outside the named freeze modes.
struct FreezeRow {
  const char* name;
  int mode;
  const char* line;
};

void PrintTo(const FreezeRow& row, std::ostream* os) { *os << row.name; }

class KyrReplayDumpFreeze : public KyrReplayCheckFixture,
                            public ::testing::WithParamInterface<FreezeRow> {};

// The count of 1 guards against a second freeze-mode line, for instance if operator and extension
// both wrote one.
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
  // The positions are asserted before they are compared because npos is the largest value: a
  // missing tracker line would otherwise pass the last comparison.
  ASSERT_NE(level, std::string::npos) << text;
  ASSERT_NE(freeze, std::string::npos) << text;
  ASSERT_NE(definition, std::string::npos) << text;
  ASSERT_NE(tracker, std::string::npos) << text;
  EXPECT_LT(level, freeze);
  EXPECT_LT(freeze, definition);
  EXPECT_LT(definition, tracker);
}

// The definition is completed before the dump; Dump_WritesSettingsInOrder shows that the same line
// says FALSE when this call is left out.
TEST_F(KyrReplayDumps, DumpAfterDefinition_SaysTrue) {
  op_->RequireDefinitionOfInputAndOutputObjects();
  op_->Dump(out_);
  EXPECT_NE(out_.GetText().find(" Full definition of Input & Output = TRUE\n"), std::string::npos);
}

// With a result the operator names it and dumps its journal twice (before and after packing);
// without, the extension dumps all its results.
TEST_F(KyrReplayDumps, DumpOutputWithResult_NamesItAndDumpsTheJournalTwice) {
  // The fixture's operator has no journal, so this test builds one whose data points to a journal.
  // The journal is declared first and so outlives the operator.
  KyrOrxJournalList journal;
  KyrTestOperator op(&factory_, KyrTopData(configuration_, &journal), KyrBodyFreezeMode_Off);
  op.SetResult(b_.BodyItf());
  op.DumpOutput(out_);
  // The journal is dumped separately to obtain the exact text that DumpOutput has to contain
  // twice.
  KyrOrxOutput once;
  journal.Dump(once);
  const std::string tag = std::to_string(KyrReplayDump::TagOf(b_.BodyItf()));
  EXPECT_NE(out_.GetText().find(" KyrTopOperator::_Result = " + tag + "\n"), std::string::npos)
      << out_.GetText();
  // An empty search text would match at every position and make the count below meaningless.
  ASSERT_FALSE(once.GetText().empty());
  EXPECT_EQ(CountOf(out_.GetText(), once.GetText()), 2) << out_.GetText();
}

// The result is given to the extension only, so the operator's own result stays unset and the line
// naming it must be absent. The body is still listed by its tag.
TEST_F(KyrReplayDumps, DumpOutputWithoutResult_DumpsAllResults) {
  op_->Ext()->SetResult(b_.BodyItf());
  op_->DumpOutput(out_);
  const std::string tag = std::to_string(KyrReplayDump::TagOf(b_.BodyItf()));
  EXPECT_NE(out_.GetText().find("Result tag " + tag + "\n"), std::string::npos) << out_.GetText();
  EXPECT_EQ(out_.GetText().find("KyrTopOperator::_Result"), std::string::npos);
  EXPECT_EQ(out_.GetText().find("result bodies"), std::string::npos);
}

// The counter is reset first, since earlier tests in the same process may have raised it. A null
// reference is reported once, and the dump still goes on to write the body line with 0.
TEST_F(KyrReplayDumps, DumpTopOutputNullReference_NullReportAndBodyZero) {
  KyrOrxnullHooks::Reset();
  op_->DumpTopOutput(nullptr, out_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_NE(out_.GetText().find(" Reference Body  = 0\n"), std::string::npos) << out_.GetText();
}

// The cell tracker is switched on here, so its missing line shows that the extension leaves it
// out, not that there was nothing to write.
TEST_F(KyrReplayDumps, ExtensionDump_HasNoOperatorOnlyLines) {
  op_->EnableCellTracker(true);
  op_->Ext()->Dump(out_);
  const std::string& text = out_.GetText();
  EXPECT_NE(text.find(" FreezeMode = Off\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" Full definition of Input & Output = FALSE\n"), std::string::npos);
  EXPECT_EQ(text.find("CellTracker"), std::string::npos);
  EXPECT_EQ(text.find("Warning Diagnosis Reference"), std::string::npos);
}

// The numbers in brackets follow the order of appending and start at 1: 4101 was appended first
// and gets [1], 4207 gets [2].
TEST_F(KyrReplayDumps, WarningReferences_NumberedFromOneWithTheirIdentifiers) {
  auto* first = new KyrOrxDiagnosis("TopOpWarnOne", "KyrTopOp");
  auto* second = new KyrOrxDiagnosis("TopOpWarnTwo", "KyrTopOp");
  first->SetErrorId(4101);
  second->SetErrorId(4207);
  op_->Ext()->AppendWarningReference(first);
  op_->Ext()->AppendWarningReference(second);
  // The test gives up its own references before the dump, so the extension must hold the two
  // diagnoses by itself.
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

// On an output over a std::ostream the operator's dump starts with the platform operator's line,
// then the configuration dumps itself before the level line; an output writing to its own
// string has no stream under it and gets no configuration dump.
TEST_F(KyrReplayDumps, DumpOnAStream_PlatformLineThenConfigurationBeforeTheLevel) {
  // A level set under its own name gives the configuration a line that can be told apart from the
  // operator's " Orx Level = " line.
  configuration_->SetOrxLevel("Orx_Versionning_Something", 12);
  std::ostringstream target;
  KyrOrxOutput onStream(target);
  op_->Dump(onStream);
  const std::string text = target.str();
  // Position 0 means that the text starts with this line; merely finding it somewhere would not be
  // enough.
  EXPECT_EQ(text.find("Operator TestOperator\n"), 0u) << text;
  const auto configuration = text.find("SoftwareConfiguration level = ");
  const auto ownLevel = text.find("  Orx_Versionning_Something = 12\n");
  const auto level = text.find(" Orx Level = ");
  ASSERT_NE(configuration, std::string::npos) << text;
  ASSERT_NE(ownLevel, std::string::npos) << text;
  ASSERT_NE(level, std::string::npos) << text;
  EXPECT_LT(configuration, ownLevel);
  EXPECT_LT(ownLevel, level);

  // The same operator is dumped to an output that keeps its own string: the configuration part
  // disappears, while the platform line still comes first.
  op_->Dump(out_);
  EXPECT_EQ(out_.GetText().find("SoftwareConfiguration"), std::string::npos) << out_.GetText();
  EXPECT_EQ(out_.GetText().find("Operator TestOperator\n"), 0u) << out_.GetText();
}

// The extension's dump begins with a line of its own that names the operator, and the
// configuration again comes before the level.
TEST_F(KyrReplayDumps, ExtensionDumpOnAStream_ExtensionLineThenConfiguration) {
  std::ostringstream target;
  KyrOrxOutput onStream(target);
  op_->Ext()->Dump(onStream);
  const std::string text = target.str();
  EXPECT_EQ(text.find("Extension of TestOperator\n"), 0u) << text;
  const auto configuration = text.find("SoftwareConfiguration level = ");
  const auto level = text.find(" Orx Level = ");
  ASSERT_NE(configuration, std::string::npos) << text;
  EXPECT_LT(configuration, level);
}

// The declarative behaviour dumps between the freeze-mode line and the definition line; its
// own dump is not built yet and says so, which shows where it comes.
TEST_F(KyrReplayDumps, ExtensionDumpWithBehaviour_BehaviourComesBeforeTheDefinitionLine) {
  KyrExtTopOperator* ext = op_->Ext();
  KyrPGMDRepBehavior* behaviour = KyrCreateDRepBehavior(nullptr, -1, 2);
  ext->SetDRepBehavior(behaviour);
  ext->Dump(out_);
  // The behaviour is detached before the test's reference is released, and both happen before the
  // assertions, because a failed ASSERT leaves the function at once.
  ext->SetDRepBehavior(nullptr);
  behaviour->Release();
  const std::string& text = out_.GetText();
  const auto freeze = text.find(" FreezeMode = Off\n");
  const auto dumped = text.find("# KyrDRepBehavior   : \n");
  const auto origin = text.find("KyrDeclarativeOriginModeler : OriginModeler_Morrow\n");
  const auto definition = text.find(" Full definition of Input & Output");
  ASSERT_NE(freeze, std::string::npos) << text;
  ASSERT_NE(dumped, std::string::npos) << text;
  ASSERT_NE(origin, std::string::npos) << text;
  ASSERT_NE(definition, std::string::npos) << text;
  EXPECT_LT(freeze, dumped);
  EXPECT_LT(origin, definition);
}

// An operator whose extension supports the volume-of-body check.
class KyrVoBTestExt : public KyrTestOperatorExt {
 public:
  // This answer makes DumpOutput write a tool line at all; with the fixture's operator, whose
  // extension is the plain one, not even "NOT active" appears.
  bool IsVoBSupported() override { return true; }
};

class KyrVoBTestOperator : public KyrTopOperator {
 public:
  // The constructor hands the operator the extension above; the rest matches the fixture's setup,
  // with freeze mode Off.
  KyrVoBTestOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, new KyrVoBTestExt(), "VoBTest") {}
};

// The three option bytes are copied one by one into the tool. They are ignored when `tool` is
// false.
struct VoBRow {
  const char* name;
  bool tool;
  unsigned char intersection;
  unsigned char selfIntersection;
  unsigned char nonManifold;
  const char* line;       // the tool line
  bool resultsDumped;     // whether the results (here none) are dumped
};

void PrintTo(const VoBRow& row, std::ostream* os) { *os << row.name; }

class KyrReplayDumpVoB : public KyrReplayCheckFixture, public ::testing::WithParamInterface<VoBRow> {};

TEST_P(KyrReplayDumpVoB, DumpOutput_WritesTheToolLineAndResultsOnlyWhenAnOptionIsOn) {
  const VoBRow& row = GetParam();
  auto* op = new KyrVoBTestOperator(&factory_, KyrTopData(configuration_));
  if (row.tool) {
    KyrOrxVoBTool tool;
    tool.options.intersectionBetweenCells = row.intersection;
    tool.options.geometricSelfIntersection = row.selfIntersection;
    tool.options.nonManifoldCreation = row.nonManifold;
    // `tool` is a local of this block and is gone when DumpOutput runs below, so the extension
    // cannot simply keep its address.
    op->SetVoBTool(&tool);
    ASSERT_NE(op->GetTopExtensible(false)->GetVoBTool(), nullptr);
    tool.options.nonManifoldCreation = 1;  // the extension kept a copy of its own
    EXPECT_EQ(op->GetTopExtensible(false)->GetVoBTool()->options.nonManifoldCreation,
              row.nonManifold);
  }
  KyrOrxOutput out;
  op->DumpOutput(out);
  op->Release();
  const std::string& text = out.GetText();
  EXPECT_NE(text.find(row.line), std::string::npos) << text;
  // Two truth values are compared, so the row checks both directions: the sentence must be there
  // when results are dumped and missing when they are not.
  EXPECT_EQ(text.find("VoBTool has NOT found any diagnostic\n") != std::string::npos,
            row.resultsDumped)
      << text;
}

// An active tool is not enough for the results to be dumped: with all three options at 0 only the
// tool line is written, and any single option set to 1 adds the results.
const VoBRow kVoBRows[] = {
    {"NoTool", false, 0, 0, 0, "VoBTool is NOT active!\n", false},
    {"ToolAllOff", true, 0, 0, 0, "VoBTool is active!\n", false},
    {"ToolIntersection", true, 1, 0, 0, "VoBTool is active!\n", true},
    {"ToolSelfIntersection", true, 0, 1, 0, "VoBTool is active!\n", true},
    {"ToolNonManifold", true, 0, 0, 1, "VoBTool is active!\n", true},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayDumpVoB, ::testing::ValuesIn(kVoBRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrReplayDumps, DumpOutputWithoutVoBSupport_WritesNoToolLine) {
  op_->DumpOutput(out_);
  EXPECT_EQ(out_.GetText().find("VoBTool"), std::string::npos) << out_.GetText();
}

struct FastRunRow {
  const char* name;
  int stored;
  const char* line;  // null: no fast-run line
};

void PrintTo(const FastRunRow& row, std::ostream* os) { *os << row.name; }

class KyrReplayDumpFastRun : public KyrReplayCheckFixture,
                             public ::testing::WithParamInterface<FastRunRow> {};

// The context is released as soon as the extension has it, so it must stay alive through the
// extension until the dump. It is removed again afterwards with a null pointer.
TEST_P(KyrReplayDumpFastRun, DumpTopOutput_WritesTheStoredStatusLine) {
  auto* context = new KyrContextForFastRunExt();
  context->SetStatusStoredForReplay(GetParam().stored);
  op_->Ext()->SetContextForFastRun(context);
  context->Release();
  // The reference is built without a body, which is why " Reference Body  = 0" is expected in
  // every row, whatever the fast-run status.
  auto* reference = new KyrTopCheckJournal(op_, &factory_, KyrTopData(configuration_), nullptr);
  op_->DumpTopOutput(reference, out_);
  delete reference;
  op_->Ext()->SetContextForFastRun(nullptr);
  const std::string& text = out_.GetText();
  if (GetParam().line) {
    EXPECT_NE(text.find(GetParam().line), std::string::npos) << text;
    EXPECT_EQ(CountOf(text, "The Fast Run is"), 1) << text;
  } else {
    EXPECT_EQ(text.find("The Fast Run"), std::string::npos) << text;
  }
  EXPECT_NE(text.find(" Reference Body  = 0\n"), std::string::npos) << text;
}

// Only 1 and 0 lead to a sentence. 2 and -1 stand for any other stored number here and must write
// no fast-run line, not even its beginning.
const FastRunRow kFastRunRows[] = {
    {"Possible", 1, " The Fast Run is Possible \n"},
    {"Impossible", 0, " The Fast Run is Impossible \n"},
    {"TwoWritesNothing", 2, nullptr},
    {"UnsetWritesNothing", -1, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrReplayDumpFastRun, ::testing::ValuesIn(kFastRunRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The reference's expected error comes last, under its heading, dumped by itself.
TEST_F(KyrReplayDumps, DumpTopOutputWithExpectedError_WritesTheReferenceErrorLast) {
  // The diagnosis is wrapped in the error info, which then belongs to the reference's extension;
  // the test drops its own reference straight after that.
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInX_ERR_4711", "KyrTopologicalOperators");
  auto* reference = new KyrTopCheckJournal(op_, &factory_, KyrTopData(configuration_), nullptr);
  KyrExtTopOperator* referenceExt = reference->GetTopExtensible(false);
  ASSERT_NE(referenceExt, nullptr);
  referenceExt->SetRefErrorInfo(new KyrGMTopErrorInfo(diagnosis, 0));
  diagnosis->Release();
  op_->DumpTopOutput(reference, out_);
  // The expected text comes from the error's own dump and must be taken before the reference is
  // deleted, since the error is reached through the reference's extension.
  KyrOrxOutput errorDump;
  referenceExt->GetRefErrorInfo()->Dump(errorDump);
  delete reference;
  const std::string& text = out_.GetText();
  const std::string heading = " Reference Error :\n --------------- \n";
  const auto at = text.find(heading);
  ASSERT_NE(at, std::string::npos) << text;
  ASSERT_FALSE(errorDump.GetText().empty());
  // Everything after the heading up to the end of the text is compared, so the test also fails if
  // something is written after the error.
  EXPECT_EQ(text.substr(at + heading.size()), errorDump.GetText()) << text;
  EXPECT_LT(text.find(" Reference Body  = "), at);
}

// The reference exists but has no expected error, so the heading must be missing too and not stand
// there with nothing under it.
TEST_F(KyrReplayDumps, DumpTopOutputWithoutExpectedError_HasNoReferenceErrorLines) {
  auto* reference = new KyrTopCheckJournal(op_, &factory_, KyrTopData(configuration_), nullptr);
  op_->DumpTopOutput(reference, out_);
  delete reference;
  EXPECT_EQ(out_.GetText().find("Reference Error"), std::string::npos) << out_.GetText();
}

// In the imprint replay mode both dumps end with the imprinted cells of the declared bodies
// that carry imprints (here one copied body with one imprinted edge, one copied body without
// imprint); the definition is completed first. The switch is read once: its own process.
TEST_F(KyrReplayDumps, ImprintReplayMode_BothDumpsListTheImprintedCellsDeathTest) {
  // The child starts as a new process in this style, so the switch is set before its first and
  // only reading.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The body without imprint is declared first and gets no heading, so the operator's dump holds
  // just one. Its last characters are compared with `lines`, which proves that the cells come at
  // the end. `declarations` must be 1 although two dumps were made: the second finds the
  // definition already complete. On failure the child prints both dumps, as the parent sees only
  // the exit code.
  EXPECT_EXIT(
      {
        setenv("Imprint_OrxReplay", "1", 1);
        a_.MakeWire();
        KyrListPtrKyrCell edges;
        a_.BodyItf()->GetAllCells(edges, 1);
        const bool imprinted =
            edges.Size() == 3 && KyrTopImprintCellServices::SetImprint(edges[2]) == 0;
        op_->declared.push_back({b_.BodyItf(), KyrTopCheckJournalType_CopyMode});
        op_->declared.push_back({a_.BodyItf(), KyrTopCheckJournalType_CopyMode});
        op_->Dump(out_);
        const std::string operatorDump = out_.GetText();
        KyrOrxOutput extensionDump;
        op_->Ext()->Dump(extensionDump);
        const std::string lines = "Imprinted cells of B_0\nKyrVqEdge 0 \n";
        const bool ok = imprinted && op_->declarations == 1 &&
                        operatorDump.size() > lines.size() &&
                        operatorDump.compare(operatorDump.size() - lines.size(), lines.size(),
                                             lines) == 0 &&
                        CountOf(operatorDump, "Imprinted cells of") == 1 &&
                        CountOf(extensionDump.GetText(), lines) == 1;
        if (!ok) fprintf(stderr, "%s\n----\n%s", operatorDump.c_str(),
                         extensionDump.GetText().c_str());
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// An edge does carry an imprint and its body is declared, so only the missing switch keeps the
// list away. `declarations` stays 0: outside this mode a dump does not complete the definition.
TEST_F(KyrReplayDumps, ImprintReplayModeOff_NoImprintedCells) {
  a_.MakeWire();
  KyrListPtrKyrCell edges;
  a_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(edges[1]), 0);
  op_->declared.push_back({a_.BodyItf(), KyrTopCheckJournalType_CopyMode});
  op_->Dump(out_);
  EXPECT_EQ(out_.GetText().find("Imprinted cells"), std::string::npos) << out_.GetText();
  EXPECT_EQ(op_->declarations, 0);
}

}  // namespace

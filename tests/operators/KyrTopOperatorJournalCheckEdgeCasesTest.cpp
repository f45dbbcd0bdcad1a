// The journal check of an operator at its edges: the level that only prepares the check, the
// short report of a failing journal, creations from nothing, a missing journal among several
// results, the empty journal of a live result, and how the scopes treat modifications of
// copy-mode cells, volumes, inactive items and items kept for naming.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopMultiResult.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTools.h"
#include "live/KyrCellManifold.h"
#include "live/KyrLiveBody.h"

namespace {

constexpr const char* kCompletedOk = "* Topological Report Checking completed : OK.";
constexpr const char* kCompletedKo = "* Topological Report Checking completed : * * * KO * * *";

KyrListPtrKyrCell Reporting(KyrBody* body) {
  KyrListPtrKyrCell cells;
  KyrVqTools::GetExpectedCellsForReporting(body, cells, 0);
  return cells;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// A test operator over the cube `a_`; the result is the cube `b_` unless a test says otherwise.
class KyrTopOperatorJournalCheckEdges : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    a_.MakeClosedCube();
    b_.MakeClosedCube();
  }
  void TearDown() override {
    if (op_) op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  KyrTestOperator* Operator(int mode, KyrBody* result) {
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
    op_->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(mode));
    op_->SetResult(result);
    return op_;
  }
  // Modifies each reporting cell of `a_` into the matching one of `b_`, but the `skipped`-th.
  void ModifyAll(KyrOrxJournalList& journal, int skipped = 0) {
    const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
    const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
    ASSERT_EQ(inputs.Size(), outputs.Size());
    for (int i = 1; i <= inputs.Size(); ++i) {
      if (i == skipped) continue;
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(inputs[i]);
      lasts.Append(outputs[i]);
      journal.Report(23, firsts, lasts);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
};

// Level -9999 prepares the data of a later check: nothing is judged, the header alone is
// written, and the journal under check stays set for the caller.
TEST_F(KyrTopOperatorJournalCheckEdges, PreparingLevel_JudgesNothingAndKeepsTheJournal) {
  Operator(32, b_.BodyItf());
  ModifyAll(journal_, 1);  // a faulty journal: a result cell has no origin
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  ASSERT_NE(data, nullptr);
  data->journalKind = 1;
  KyrOrxOutput out;

  EXPECT_EQ(op_->BasicCheckJournal(-9999, &out), 0) << out.GetText();

  EXPECT_NE(out.GetText().find("* Checking Topological Report"), std::string::npos)
      << out.GetText();
  EXPECT_EQ(out.GetText().find("1) Checking"), std::string::npos) << out.GetText();
  EXPECT_EQ(out.GetText().find("KO"), std::string::npos) << out.GetText();
  EXPECT_EQ(data->journalUnderCheck, &journal_);
  EXPECT_EQ(data->checkLevel, 10);
}

// With the short report (detailed flag clear) and the second report flag set, a failing journal
// lists the cells it misses and dumps the parameters, without the closing "completed" line.
TEST_F(KyrTopOperatorJournalCheckEdges, ShortReportOfAFailure_ListsCellsAndParametersOnly) {
  Operator(32, b_.BodyItf());
  ModifyAll(journal_, 1);
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  data->detailedReportFlag = 0;
  data->secondReportFlag = 1;
  KyrOrxOutput out;

  EXPECT_EQ(op_->BasicCheckJournal(0, &out), 1) << out.GetText();

  const std::string& text = out.GetText();
  EXPECT_NE(text.find("\t\t The following cells could not be found in the Report : "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("* * * JOURNAL CHECK ERROR * * * : Check is not good using following"
                      " parameters :"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Scope Built with Report :"), std::string::npos) << text;
  EXPECT_EQ(text.find("completed"), std::string::npos) << text;
  EXPECT_EQ(text.find("\t 1) Checking"), std::string::npos) << "no step titles: " << text;
}

// One creation item makes every cell of the result from nothing while the input is consumed
// (no-copy mode): the created cells are exactly the output, and step 1 passes.
TEST_F(KyrTopOperatorJournalCheckEdges, CreationFromScratchOfTheWholeOutput_Passes) {
  Operator(32, b_.BodyItf());
  const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
  KyrListPtrKyrIOrxObject none, created;
  for (int i = 1; i <= outputs.Size(); ++i) created.Append(outputs[i]);
  journal_.Report(21, none, created);
  KyrOrxOutput out;

  EXPECT_EQ(op_->BasicCheckJournal(0, &out), 0) << out.GetText();
  EXPECT_NE(out.GetText().find(kCompletedOk), std::string::npos) << out.GetText();
}

// A multi-result operator whose results the test adds by hand.
class GivenResults : public KyrTopMultiResult {
 public:
  GivenResults(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopMultiResult(true, factory, &data, KyrBodyFreezeMode_Off, nullptr, "GivenResults") {}
  using KyrTopMultiResult::AddResults;
  using KyrTopMultiResult::GetTopCheckJournalData;
};

// A result without journal fails the call, although the result after it is sound and judged so.
TEST_F(KyrTopOperatorJournalCheckEdges, MissingJournalOfOneResult_FailsTheCallOnly) {
  auto* sound = new KyrOrxJournalList(configuration_);
  ModifyAll(*sound);
  GivenResults* op = new GivenResults(&factory_, KyrTopData(configuration_));
  op->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
  KyrTestBrep other{factory_};
  other.MakeClosedCube();
  KyrBody* bodies[2] = {other.BodyItf(), b_.BodyItf()};
  KyrOrxJournalList* journals[2] = {nullptr, sound};
  op->AddResults(bodies, journals, 2);
  KyrOrxOutput out;

  EXPECT_EQ(op->BasicCheckJournal(0, &out), 1) << out.GetText();

  const std::string& text = out.GetText();
  EXPECT_EQ(Count(text, "* * * ERROR * * * The Report is NULL : the check will finish here."), 1)
      << text;
  EXPECT_EQ(Count(text, kCompletedOk), 1) << text;
  op->Release();
}

// The empty journal of a live result is one of cell manifolds (kind 3): steps 2 to 4 write their
// titles only, and the kind kept in the check data keeps the next check of the same operator
// away from the Qel-compliant engine. The kind kept is the last pass's: the journal carries an
// empty internal journal, so that the internal pass is of manifolds too (a missing one would
// make it a journal of cells).
TEST_F(KyrTopOperatorJournalCheckEdges, EmptyJournalOfALiveResult_ManifoldKindSteersTheNextCheck) {
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(a_.BodyItf(), nullptr);
  KyrListPtrKyrCell faces;
  a_.BodyItf()->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(faces[i]);
    KyrListPtrKyrCellManifold representation;
    representation.Append(live->CreateCellManifold(cells));
    live->CreateDatumManifold()->Init(representation);
  }
  Operator(33, a_.BodyItf());
  journal_.SetInternalJournal(new KyrOrxJournalList(configuration_));
  KyrOrxOutput first;
  EXPECT_EQ(op_->BasicCheckJournal(0, &first), 0) << first.GetText();
  const std::string& text = first.GetText();
  EXPECT_NE(text.find(" 2) Checking Generic Naming rule on cell names and dimensions "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" 3) Checking that only KyrCellManifold are reported..."), std::string::npos)
      << text;
  EXPECT_NE(text.find("( NOT IMPLEMENTED - All cells must be KyrCellManifold /"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("NOT performed (activate"), std::string::npos) << text;
  EXPECT_EQ(text.find("Only WARNINGS"), std::string::npos) << text;
  ASSERT_NE(op_->GetTopCheckJournalData(false), nullptr);
  EXPECT_EQ(op_->GetTopCheckJournalData(false)->journalKind, 3);

  const int saved = KyrTopCheckJournalManagement::_KyrTCJQelCompliant;
  KyrTopCheckJournalManagement::_KyrTCJQelCompliant = 1;
  KyrOrxOutput second;
  const int again = op_->BasicCheckJournal(0, &second);
  KyrTopCheckJournalManagement::_KyrTCJQelCompliant = saved;
  EXPECT_EQ(again, 0) << second.GetText();
  EXPECT_EQ(second.GetText().find("Qel"), std::string::npos) << second.GetText();
  EXPECT_NE(second.GetText().find("1) Checking that ALL and ONLY KyrCellManifold"),
            std::string::npos)
      << second.GetText();
}

// An imprint edge between two faces of an untouched copy-mode input is an internal cell; with no
// internal journal, the internal scope rebuilt from the journal is the internal input scope, and
// the output, which is the input, exposes the same.
TEST_F(KyrTopOperatorJournalCheckEdges, NoInternalJournal_InternalReportIsTheInternalInputScope) {
  KyrListPtrKyrCell edges;
  a_.BodyItf()->GetAllCells(edges, 1);
  ASSERT_GT(edges.Size(), 0);
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(edges[1]), 0);
  Operator(33, a_.BodyItf());
  ASSERT_EQ(journal_.GetInternalJournal(), nullptr);
  KyrOrxOutput out;

  EXPECT_EQ(op_->BasicCheckJournal(0, &out), 0) << out.GetText();

  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(false);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->internalCopyModeInputScope.Size(), 1);
  EXPECT_EQ(data->internalCopyModeInputScope[1], edges[1]);
  ASSERT_EQ(data->internalReportOutputScope.Size(), 1);
  EXPECT_EQ(data->internalReportOutputScope[1], edges[1]);
  EXPECT_NE(data->internalOutputScope.Locate(edges[1]), 0);
  EXPECT_EQ(data->reportOutputScope.Locate(edges[1]), 0) << "not a standard cell";
}

// Modifications of copy-mode cells: each parent leaves the scope rebuilt from the journal and
// its child enters it, so a parent left unmodified is a cell too many.
struct CopyRow {
  const char* name;
  int skipped;  // the input cell not modified, 0 for none
  int expected;
  const char* text;
};

void PrintTo(const CopyRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorJournalCheckCopyModify : public KyrTopOperatorJournalCheckEdges,
                                             public ::testing::WithParamInterface<CopyRow> {};

TEST_P(KyrTopOperatorJournalCheckCopyModify, BasicCheckJournal_ModifiedCopyCellsAreReplaced) {
  const CopyRow& row = GetParam();
  Operator(33, b_.BodyItf());
  ModifyAll(journal_, row.skipped);
  KyrOrxOutput out;
  EXPECT_EQ(op_->BasicCheckJournal(0, &out), row.expected) << out.GetText();
  EXPECT_NE(out.GetText().find(row.text), std::string::npos) << out.GetText();
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(false);
  ASSERT_NE(data, nullptr);
  const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
  const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
  for (int i = 1; i <= inputs.Size(); ++i) {
    const bool kept = i == row.skipped;
    EXPECT_EQ(data->reportOutputScope.Locate(inputs[i]) != 0, kept) << "input cell " << i;
    EXPECT_EQ(data->reportOutputScope.Locate(outputs[i]) != 0, !kept) << "output cell " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopOperatorJournalCheckCopyModify,
    ::testing::Values(CopyRow{"EveryCellModified", 0, 0, kCompletedOk},
                      CopyRow{"OneCellLeft", 2, 1,
                              "                  The following cells could not be found in the"
                              " Output body : "}),
    [](const ::testing::TestParamInfo<CopyRow>& info) { return info.param.name; });

// Items the scopes pass over: an item naming a volume is set aside (an error under the rule of
// valid cell types), and inactive items or items kept for naming are never applied.
enum class Extra { VolumeChild, InactiveDeletion, KeptDeletion };

struct SkipRow {
  const char* name;
  Extra extra;
  bool typesRule;
  int expected;
  const char* detailText;
};

void PrintTo(const SkipRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorJournalCheckSkipped : public KyrTopOperatorJournalCheckEdges,
                                          public ::testing::WithParamInterface<SkipRow> {};

TEST_P(KyrTopOperatorJournalCheckSkipped, BasicCheckJournal_PassesOverItemsItCannotApply) {
  const SkipRow& row = GetParam();
  Operator(32, b_.BodyItf());
  ModifyAll(journal_);
  const KyrListPtrKyrCell outputs = Reporting(b_.BodyItf());
  KyrListPtrKyrIOrxObject firsts, lasts;
  if (row.extra == Extra::VolumeChild) {
    KyrListPtrKyrCell volumes;
    b_.BodyItf()->GetAllCells(volumes, 3);
    ASSERT_GT(volumes.Size(), 0);
    firsts.Append(Reporting(a_.BodyItf())[1]);
    lasts.Append(volumes[1]);
    journal_.Report(23, firsts, lasts);
  } else {
    firsts.Append(outputs[1]);
    KyrOrxJournalItem* item = journal_.Report(26, firsts, lasts);
    if (row.extra == Extra::InactiveDeletion) item->SetActiveMode(0);
    if (row.extra == Extra::KeptDeletion) item->SetKeptForGN(true);
  }
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  data->rule1Option = row.typesRule ? 1 : 0;
  KyrOrxOutput verdict, detail;
  data->detailOutput = &detail;

  EXPECT_EQ(op_->BasicCheckJournal(0, &verdict), row.expected) << verdict.GetText();

  EXPECT_NE(detail.GetText().find(row.detailText), std::string::npos) << detail.GetText();
  EXPECT_NE(verdict.GetText().find(row.expected ? kCompletedKo : kCompletedOk), std::string::npos)
      << verdict.GetText();
  EXPECT_NE(data->reportOutputScope.Locate(outputs[1]), 0) << "the cell must stay reported";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopOperatorJournalCheckSkipped,
    ::testing::Values(
        SkipRow{"VolumeChild_ErrorUnderTheTypesRule", Extra::VolumeChild, true, 1,
                "          ERROR :  on "},
        SkipRow{"VolumeChild_SetAsideWithoutTheRule", Extra::VolumeChild, false, 0, ""},
        SkipRow{"InactiveDeletion_NotApplied", Extra::InactiveDeletion, false, 0,
                "will not be treated because it is inactivated."},
        SkipRow{"KeptForNamingDeletion_NotApplied", Extra::KeptDeletion, false, 0,
                "will not be treated because it is stamped as KeptForGN."}),
    [](const ::testing::TestParamInfo<SkipRow>& info) { return info.param.name; });

// In HTML mode the scopes' messages end each line with the break, like the rest of the report.
TEST_F(KyrTopOperatorJournalCheckEdges, HtmlReport_SetAsideItemLinesEndWithTheBreak) {
  Operator(32, b_.BodyItf());
  ModifyAll(journal_);
  KyrListPtrKyrCell volumes;
  b_.BodyItf()->GetAllCells(volumes, 3);
  ASSERT_GT(volumes.Size(), 0);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(Reporting(a_.BodyItf())[1]);
  lasts.Append(volumes[1]);
  journal_.Report(23, firsts, lasts);
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  data->rule1Option = 1;
  KyrOrxOutput verdict, detail;
  data->detailOutput = &detail;
  KyrOrxJournalManagement::SetHTMLOutput(1);
  const int failed = op_->BasicCheckJournal(0, &verdict);
  KyrOrxJournalManagement::SetHTMLOutput(0);

  EXPECT_EQ(failed, 1) << verdict.GetText();
  const std::string& text = detail.GetText();
  EXPECT_NE(text.find("<BR>\n                << Standard Journal>>.<BR>\n<BR>\n"
                      "          ERROR :  on "),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("                   The order will be ignored for this step of the"
                      " check.<BR>\n<BR>\n                   But will lead to KO at the end of the"
                      " check.<BR>\n<BR>\n"),
            std::string::npos)
      << text;
}

// Without any output, an order set aside for a cell outside the result is counted and the
// warning banner on the error output stands for its message, in HTML mode with the break.
TEST_F(KyrTopOperatorJournalCheckEdges, HtmlReport_WarningBannerLinesEndWithTheBreak) {
  Operator(32, b_.BodyItf());
  ModifyAll(journal_);
  const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
  ASSERT_GE(inputs.Size(), 2);
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(inputs[1]);
  lasts.Append(inputs[2]);  // not a cell of the result
  journal_.Report(23, firsts, lasts);
  const std::size_t before = KyrOrxOutput::GetErr().GetText().size();
  KyrOrxJournalManagement::SetHTMLOutput(1);
  const int failed = op_->BasicCheckJournal(0, nullptr);
  KyrOrxJournalManagement::SetHTMLOutput(0);

  EXPECT_EQ(failed, 0);
  const std::string text = KyrOrxOutput::GetErr().GetText().substr(before);
  EXPECT_NE(text.find(std::string(69, '-') + "<BR>\n* * * JOURNAL CHECK HAS WARNING(S) * * *<BR>\n"
                      "Set/Export TopCheckDump=1 or use KyrTrace to obtain more information.<BR>\n" +
                      std::string(69, '-') + "<BR>\n"),
            std::string::npos)
      << text;
}

// A child counts as a cell of the result when the result would report it, asked of the cell
// itself: a free edge of a solid whose shell lost a face is such a cell, though the reporting
// cells of a solid are its faces. The item is applied, and step 1 then finds the edge reported
// but not among the result's reporting cells.
TEST_F(KyrTopOperatorJournalCheckEdges, FreeEdgeOfASolidResult_IsACandidateChildAndABorderEdge) {
  KyrTestBrep c{factory_};
  KyrTestBrep::Solid solid = c.MakeClosedCube();
  solid.shells[0]->RemoveCellImpl(solid.faces[5], 0);  // the face x = 1
  Operator(32, c.BodyItf());
  const KyrListPtrKyrCell inputs = Reporting(a_.BodyItf());
  const KyrListPtrKyrCell outputs = Reporting(c.BodyItf());
  ASSERT_EQ(inputs.Size(), 6);
  ASSERT_EQ(outputs.Size(), 5);
  for (int i = 1; i <= 5; ++i) {
    KyrListPtrKyrIOrxObject firsts, lasts;
    firsts.Append(inputs[i]);
    lasts.Append(outputs[i]);
    journal_.Report(23, firsts, lasts);
  }
  KyrCell* freeEdge =
      static_cast<KyrCell*>(c.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
  KyrListPtrKyrIOrxObject firsts, lasts;
  firsts.Append(inputs[6]);
  lasts.Append(freeEdge);
  journal_.Report(23, firsts, lasts);
  KyrTopCheckJournalData* data = op_->GetTopCheckJournalData(true);
  KyrOrxOutput verdict, detail;
  data->detailOutput = &detail;

  EXPECT_EQ(op_->BasicCheckJournal(0, &verdict), 1) << verdict.GetText();

  EXPECT_NE(data->reportOutputScope.Locate(freeEdge), 0) << detail.GetText();
  EXPECT_EQ(detail.GetText().find("not in the output bodies"), std::string::npos)
      << detail.GetText();
  EXPECT_NE(verdict.GetText().find("* * * ERROR * * * Too many cells after Report translation"),
            std::string::npos)
      << verdict.GetText();
  // The parameter dump lists the four free edges as the result's border edges.
  const std::string& text = verdict.GetText();
  const std::size_t at = text.find("Output Body :");
  ASSERT_NE(at, std::string::npos) << text;
  const std::size_t edges = text.find("       Edges (Bord)  = ", at);
  ASSERT_NE(edges, std::string::npos) << text;
  const std::string line = text.substr(edges, text.find('\n', edges) - edges);
  EXPECT_EQ(Count(line, " "), 11 + 4) << line;  // the title's blanks, then one per tag
}

}  // namespace

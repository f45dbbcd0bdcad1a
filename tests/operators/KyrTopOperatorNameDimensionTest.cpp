#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxIsUnderNox.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalManagement.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOperator.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalManagement.h"
#include "KyrTopData.h"
#include "KyrTopMultiResult.h"
#include "KyrVqCell.h"
#include "KyrVqTools.h"

namespace {

constexpr const char* kSingleError =
    "          ERROR : The following Report item creates cells of different dimensions with the"
    " same parents/infos :";
constexpr const char* kPairError =
    "          ERROR : The following Report items create cells of different dimensions with the"
    " same parents/infos :";
constexpr const char* kRuleTitles =
    "\t    ie 'Cells with same parents/infos must have the same dimension'...\n";
constexpr const char* kNotPerformed =
    "\t    NOT performed (activate by 'Set/Export KyrOrxJCRuleNameDimension=1').\n";
constexpr const char* kShortFailure =
    "\n          Generic Naming rule on cell names and dimensions FAILED.\n";
constexpr const char* kStandardOk = "* Topological Report Checking completed : OK.";
constexpr const char* kStandardKo = "* Topological Report Checking completed : * * * KO * * *";
constexpr const char* kInternalKo = "* * * <INTERNAL> JOURNAL CHECK ERROR * * *";

// How the rule is switched on: not at all, by the check's rule 0 option, or by the process-wide
// setting.
enum class Switch { Off, Option, Setting };

// Cells are named by code: 1, 2, ... the faces and 101, 102, ... the edges among the reporting
// cells of a body, in reporting order.
constexpr int F1 = 1;
constexpr int F2 = 2;
constexpr int E1 = 101;

constexpr int kNoInfo = -1;

// One journal item of a row: parents are cells of the input, children cells of the result.
struct ItemSpec {
  int type;
  std::vector<int> parents;
  std::vector<int> children;
  int info = kNoInfo;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

int DimensionOf(KyrCell* cell) {
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return impl ? impl->GetDimension() : -1;
}

// A test operator whose input open shell `a_` (consumed, no-copy mode) becomes the open shell
// `b_`. Its journal modifies each reporting cell of the input into the matching cell of the
// result, except the result cells that the test's own items make.
class NameDimensionFixture {
 protected:
  void Build() {
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    a_.MakeOpenShell();
    b_.MakeOpenShell();
    op_ = new KyrTestOperator(&factory_, KyrTopData(configuration_, &journal_));
    op_->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
    op_->SetResult(b_.BodyItf());
    Split(a_.BodyItf(), inputFaces_, inputEdges_);
    Split(b_.BodyItf(), outputFaces_, outputEdges_);
    savedSetting_ = KyrTopCheckJournalManagement::_KyrOrxJCRuleNameDimension;
  }
  void Release() {
    KyrTopCheckJournalManagement::_KyrOrxJCRuleNameDimension = savedSetting_;
    op_->Release();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }

  static void Split(KyrBody* body, KyrListPtrKyrCell& faces, KyrListPtrKyrCell& edges) {
    KyrListPtrKyrCell cells;
    KyrVqTools::GetExpectedCellsForReporting(body, cells, 0);
    for (int i = 1; i <= cells.Size(); ++i) {
      const int dimension = DimensionOf(cells[i]);
      if (dimension == 2) faces.Append(cells[i]);
      if (dimension == 1) edges.Append(cells[i]);
    }
  }
  static KyrCell* Pick(const KyrListPtrKyrCell& faces, const KyrListPtrKyrCell& edges, int code) {
    return code > 100 ? edges[code - 100] : faces[code];
  }
  KyrCell* In(int code) const { return Pick(inputFaces_, inputEdges_, code); }

  void Report(const ItemSpec& entry, bool internal = false) {
    Report(entry, journal_, outputFaces_, outputEdges_, internal);
  }
  void Report(const ItemSpec& entry, KyrOrxJournalList& journal, const KyrListPtrKyrCell& faces,
              const KyrListPtrKyrCell& edges, bool internal = false) {
    KyrListPtrKyrIOrxObject firsts;
    KyrListPtrKyrIOrxObject lasts;
    for (int code : entry.parents) firsts.Append(In(code));
    for (int code : entry.children) lasts.Append(Pick(faces, edges, code));
    KyrOrxJournalInfo* info = nullptr;
    if (entry.info != kNoInfo) info = new KyrOrxJournalInfo(entry.info);
    if (internal) {
      journal.ReportInternal(entry.type, firsts, lasts, info);
    } else {
      journal.Report(entry.type, firsts, lasts, info);
    }
    if (info) info->Release();
  }

  // The journal of a sound run with `items` in place of the modifications of their children.
  void Journal(const std::vector<ItemSpec>& items) {
    Journal(items, journal_, outputFaces_, outputEdges_);
  }
  // The same into `journal`, for a result whose reporting cells are `faces` and `edges`.
  void Journal(const std::vector<ItemSpec>& items, KyrOrxJournalList& journal,
               const KyrListPtrKyrCell& faces, const KyrListPtrKyrCell& edges) {
    std::vector<int> made;
    for (const ItemSpec& item : items)
      made.insert(made.end(), item.children.begin(), item.children.end());
    auto covered = [&](int code) {
      for (int m : made) {
        if (m == code) return true;
      }
      return false;
    };
    for (int k = 1; k <= faces.Size() + edges.Size(); ++k) {
      const int code = k <= faces.Size() ? k : 100 + k - faces.Size();
      if (!covered(code)) Report({23, {code}, {code}}, journal, faces, edges);
    }
    for (const ItemSpec& item : items) Report(item, journal, faces, edges);
  }

  KyrTopCheckJournalData& Data() { return *op_->GetTopCheckJournalData(true); }

  void SwitchOn(Switch how) {
    Data().rule0Option = how == Switch::Option ? 1 : 0;
    KyrTopCheckJournalManagement::_KyrOrxJCRuleNameDimension = how == Switch::Setting ? 1 : 0;
  }

  // Every item of the operator's journal and of its internal journal is still active.
  bool AllItemsActive() const {
    std::vector<KyrOrxJournalItem*> items;
    journal_.CollectItems(items, true);
    if (journal_.GetInternalJournal()) journal_.GetInternalJournal()->CollectItems(items, true);
    for (KyrOrxJournalItem* item : items) {
      if (!item->IsActive()) return false;
    }
    return !items.empty();
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrOrxJournalList journal_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTestOperator* op_ = nullptr;
  KyrListPtrKyrCell inputFaces_;
  KyrListPtrKyrCell inputEdges_;
  KyrListPtrKyrCell outputFaces_;
  KyrListPtrKyrCell outputEdges_;
  int savedSetting_ = 0;
};

struct RuleRow {
  const char* name;
  Switch how;
  std::vector<ItemSpec> items;
  int expected;
  int singleErrors;
  int pairErrors;
};

void PrintTo(const RuleRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorNameDimension : public NameDimensionFixture,
                                    public ::testing::TestWithParam<RuleRow> {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { Release(); }
};

TEST_P(KyrTopOperatorNameDimension, BasicCheckJournal_JudgesCellDimensionsOfGroupedItems) {
  const RuleRow& row = GetParam();
  ASSERT_GE(outputFaces_.Size(), 3);
  ASSERT_GE(outputEdges_.Size(), 1);
  ASSERT_EQ(inputFaces_.Size(), outputFaces_.Size());
  ASSERT_EQ(inputEdges_.Size(), outputEdges_.Size());
  Journal(row.items);
  SwitchOn(row.how);
  KyrOrxOutput verdict;
  KyrOrxOutput detail;
  Data().detailOutput = &detail;
  const long nullReports = KyrOrxnullHooks::Count();

  EXPECT_EQ(op_->BasicCheckJournal(0, &verdict), row.expected) << verdict.GetText();

  const std::string& text = verdict.GetText();
  EXPECT_EQ(KyrOrxnullHooks::Count(), nullReports);
  EXPECT_EQ(Count(detail.GetText(), kSingleError), row.singleErrors) << detail.GetText();
  EXPECT_EQ(Count(detail.GetText(), kPairError), row.pairErrors) << detail.GetText();
  EXPECT_EQ(Count(text, kSingleError) + Count(text, kPairError), 0) << "details go to the detail"
                                                                       " output";
  const bool failing = row.singleErrors + row.pairErrors > 0;
  std::string stepResult = kRuleTitles;
  if (row.how == Switch::Off) {
    stepResult += kNotPerformed;
  } else {
    stepResult += failing ? "\t    * * * KO * * *\n" : "    OK.\n";
  }
  EXPECT_NE(text.find(stepResult), std::string::npos) << text;
  EXPECT_NE(text.find(row.expected ? kStandardKo : kStandardOk), std::string::npos) << text;
  EXPECT_TRUE(AllItemsActive()) << "the rule must only mark items of its own duplicate";
  EXPECT_EQ(Data().workingJournal, nullptr);
  EXPECT_EQ(Data().journalCopy, nullptr);
}

// Each faulty journal below passes the check of step 1, so that the rule alone decides.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Journals, KyrTopOperatorNameDimension,
    ::testing::Values(
        RuleRow{"RuleOff_FaultNotLookedFor", Switch::Off, {{23, {F1, E1}, {F1, E1}}}, 0, 0, 0},
        RuleRow{"ModificationOfSameDimension_Passes", Switch::Option, {{23, {F1, F2}, {F1, F2}}},
                0, 0, 0},
        RuleRow{"ModificationMakesFaceAndEdge_Fails", Switch::Option, {{23, {F1, E1}, {F1, E1}}},
                1, 1, 0},
        RuleRow{"SettingSwitchesTheRuleOn", Switch::Setting, {{23, {F1, E1}, {F1, E1}}}, 1, 1, 0},
        RuleRow{"SubdivisionCountsAsModification", Switch::Option, {{24, {F1}, {E1, F1}}}, 1, 1,
                0},
        RuleRow{"AbsorptionCountsAsModification", Switch::Option, {{25, {F1, E1}, {F1, E1}}}, 1,
                1, 0},
        RuleRow{"CreationsFromSameParents_Fail", Switch::Option,
                {{21, {F1}, {F1}}, {21, {F1}, {E1}}}, 1, 0, 1},
        RuleRow{"CreationsWithEqualInfo_Fail", Switch::Option,
                {{21, {F1}, {F1}, 7}, {21, {F1}, {E1}, 7}}, 1, 0, 1},
        RuleRow{"CreationsWithOtherInfo_NotCompared", Switch::Option,
                {{21, {F1}, {F1}, 7}, {21, {F1}, {E1}, 8}}, 0, 0, 0},
        RuleRow{"OnlyOneCreationHasInfo_NotCompared", Switch::Option,
                {{21, {F1}, {F1}, 7}, {21, {F1}, {E1}}}, 0, 0, 0},
        RuleRow{"ParentsInOtherOrder_Fail", Switch::Option,
                {{21, {F1, F2}, {F1}}, {21, {F2, F1}, {E1}}}, 1, 0, 1},
        RuleRow{"OtherParents_NotCompared", Switch::Option,
                {{21, {F1}, {F1}}, {21, {F2}, {E1}}}, 0, 0, 0},
        RuleRow{"MoreParents_NotCompared", Switch::Option,
                {{21, {F1}, {F1}}, {21, {F1, F2}, {E1}}}, 0, 0, 0},
        RuleRow{"ModificationAndSubdivisionOfOneCell_Fail", Switch::Option,
                {{23, {F1}, {F1}}, {24, {F1}, {E1}}}, 1, 0, 1},
        RuleRow{"CreationAndModificationOfOneCell_NotCompared", Switch::Option,
                {{21, {F1}, {F1}}, {23, {F1}, {E1}}}, 0, 0, 0},
        RuleRow{"CreationsOfSameDimension_Pass", Switch::Option,
                {{21, {F1}, {F1}}, {21, {F1}, {F2}}, {21, {F1}, {F2 + 1}}}, 0, 0, 0},
        // The third item is compared with the first only: the second, made inactive in the
        // rule's duplicate, is compared with nothing more.
        RuleRow{"GroupJudgedByItsFirstMember", Switch::Option,
                {{21, {F1}, {F1}}, {21, {F1}, {E1}}, {21, {F1}, {F2}}}, 1, 0, 1}),
    [](const ::testing::TestParamInfo<RuleRow>& info) { return info.param.name; });
// clang-format on

// The rule in the internal pass and the short report, on a journal whose standard part is sound.
struct ReportRow {
  const char* name;
  Switch how;
  bool internal;
  bool detailed;
  int expected;
  std::vector<const char*> present;
  std::vector<const char*> absent;
};

void PrintTo(const ReportRow& row, std::ostream* os) { *os << row.name; }

class KyrTopOperatorNameDimensionReport : public NameDimensionFixture,
                                          public ::testing::TestWithParam<ReportRow> {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { Release(); }
};

TEST_P(KyrTopOperatorNameDimensionReport, BasicCheckJournal_ReportsTheRuleWherePassAndFlagsSay) {
  const ReportRow& row = GetParam();
  const ItemSpec faceAndEdge{23, {F1, E1}, {F1, E1}};
  if (row.internal) {
    Journal({});
    Report(faceAndEdge, true);
  } else {
    Journal({faceAndEdge});
  }
  SwitchOn(row.how);
  Data().detailedReportFlag = row.detailed ? 1 : 0;
  KyrOrxOutput verdict;
  KyrOrxOutput detail;
  Data().detailOutput = &detail;

  EXPECT_EQ(op_->BasicCheckJournal(0, &verdict), row.expected) << verdict.GetText();

  const std::string& text = verdict.GetText();
  for (const char* what : row.present) EXPECT_NE(text.find(what), std::string::npos) << text;
  for (const char* what : row.absent) EXPECT_EQ(text.find(what), std::string::npos) << text;
  EXPECT_EQ(Count(detail.GetText(), kSingleError), row.expected) << detail.GetText();
  EXPECT_TRUE(AllItemsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Passes, KyrTopOperatorNameDimensionReport,
    ::testing::Values(ReportRow{"InternalFailure_LeavesStandardVerdictGood",
                                Switch::Option,
                                true,
                                true,
                                1,
                                {kStandardOk, kInternalKo, "\t    * * * KO * * *\n"},
                                {kStandardKo}},
                      ReportRow{"InternalFault_RuleOff_Passes",
                                Switch::Off,
                                true,
                                true,
                                0,
                                {kStandardOk},
                                {kInternalKo}},
                      ReportRow{"ShortReport_FailureLineOnly",
                                Switch::Option,
                                false,
                                false,
                                1,
                                {kShortFailure},
                                {kRuleTitles, "\t    * * * KO * * *"}},
                      ReportRow{"ShortReport_NothingWhenRuleOff",
                                Switch::Off,
                                false,
                                false,
                                0,
                                {"OK.\n"},
                                {kShortFailure, kNotPerformed}}),
    [](const ::testing::TestParamInfo<ReportRow>& info) { return info.param.name; });

// A multi-result operator whose results the test adds by hand.
class TwoResults : public KyrTopMultiResult {
 public:
  TwoResults(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopMultiResult(true, factory, &data, KyrBodyFreezeMode_Off, nullptr, "TwoResults") {}
  using KyrTopMultiResult::AddResults;
  using KyrTopMultiResult::GetTopCheckJournalData;
};

class KyrTopOperatorNameDimensionCall : public NameDimensionFixture, public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { Release(); }
};

// The rule's verdict is kept for the whole call: once a result breaks it, the later results of
// the call are judged bad too, although their own journals are sound.
TEST_F(KyrTopOperatorNameDimensionCall, BasicCheckJournal_FailureStandsForLaterResults) {
  KyrTestBrep second{factory_};
  second.MakeOpenShell();
  KyrListPtrKyrCell secondFaces;
  KyrListPtrKyrCell secondEdges;
  Split(second.BodyItf(), secondFaces, secondEdges);
  auto* faulty = new KyrOrxJournalList(configuration_);
  auto* sound = new KyrOrxJournalList(configuration_);
  Journal({{23, {F1, E1}, {F1, E1}}}, *faulty, outputFaces_, outputEdges_);
  Journal({}, *sound, secondFaces, secondEdges);

  TwoResults* op = new TwoResults(&factory_, KyrTopData(configuration_));
  op->AddInputBody(a_.BodyItf(), static_cast<KyrTopCheckJournalType>(32));
  KyrBody* bodies[2] = {b_.BodyItf(), second.BodyItf()};
  KyrOrxJournalList* journals[2] = {faulty, sound};
  op->AddResults(bodies, journals, 2);
  KyrTopCheckJournalData* data = op->GetTopCheckJournalData(true);
  ASSERT_NE(data, nullptr);
  data->rule0Option = 1;
  KyrOrxOutput verdict;
  KyrOrxOutput detail;
  data->detailOutput = &detail;

  EXPECT_EQ(op->BasicCheckJournal(0, &verdict), 1);

  EXPECT_EQ(Count(verdict.GetText(), kStandardKo), 2) << verdict.GetText();
  EXPECT_EQ(Count(verdict.GetText(), kStandardOk), 0) << verdict.GetText();
  EXPECT_EQ(Count(detail.GetText(), kSingleError), 1) << "only the first journal breaks the rule";
  op->Release();
}

// In HTML mode every line of the rule's report ends with the break, and each of the two item
// dumps of a pair error is followed by a line end of its own.
TEST_F(KyrTopOperatorNameDimensionCall, HtmlReport_PairErrorLinesEndWithTheBreak) {
  Journal({{21, {F1}, {F1}}, {21, {F1}, {E1}}});
  SwitchOn(Switch::Option);
  std::vector<KyrOrxJournalItem*> items;
  journal_.CollectItems(items, true);
  ASSERT_GE(items.size(), 2u);
  KyrOrxOutput dumps;
  dumps << "<BR>\n<BR>\n";
  for (std::size_t i = items.size() - 2; i < items.size(); ++i) {
    items[i]->Dump(dumps);
    dumps << "<BR>\n";
  }
  KyrOrxOutput verdict;
  KyrOrxOutput detail;
  Data().detailOutput = &detail;
  KyrOrxJournalManagement::SetHTMLOutput(1);
  const int failed = op_->BasicCheckJournal(0, &verdict);
  KyrOrxJournalManagement::SetHTMLOutput(0);

  EXPECT_EQ(failed, 1) << verdict.GetText();
  EXPECT_NE(detail.GetText().find(std::string(kPairError) + dumps.GetText()), std::string::npos)
      << detail.GetText();
}

class KyrTopOperatorJournalCheckThrow : public NameDimensionFixture, public ::testing::Test {
 protected:
  void SetUp() override { Build(); }
  void TearDown() override { Release(); }
};

// A strict check (level above 1) throws at a nested list left in the internal journal, which the
// check does not compact. The scan that meets it only borrows the journal copy's internal
// journal: the throw must leave it to the copy, so that the check data still holds a sound copy
// and the operator's end frees each journal once.
TEST_F(KyrTopOperatorJournalCheckThrow, NestedListInInternalJournal_ThrowsAndKeepsTheCopySound) {
  Journal({});
  Report({23, {E1}, {E1}}, true);
  ASSERT_NE(journal_.GetInternalJournal(), nullptr);
  journal_.GetInternalJournal()->InsertJournal(new KyrOrxJournalList(configuration_));
  KyrOrxOutput verdict;

  EXPECT_THROW(op_->BasicCheckJournal(2, &verdict), KyrError) << verdict.GetText();

  KyrTopCheckJournalData& data = Data();
  EXPECT_EQ(data.workingJournal, nullptr);
  ASSERT_NE(data.journalCopy, nullptr);
  ASSERT_NE(data.journalCopy->GetInternalJournal(), nullptr);
  EXPECT_EQ(data.journalCopy->GetInternalJournal()->GetNumberOfChildren(), 2);
  EXPECT_NE(verdict.GetText().find("Report has more than one level after tass."), std::string::npos)
      << verdict.GetText();
}

// Under a test scenario (one that gives an output) with debugging available,
// "KyrExitOnJournalThrow" ends the process with code 45 where a strict check would throw.
TEST_F(KyrTopOperatorJournalCheckThrow, ExitOnJournalThrow_EndsTheScenarioProcess) {
  Journal({});
  Report({23, {E1}, {E1}}, true);
  journal_.GetInternalJournal()->InsertJournal(new KyrOrxJournalList(configuration_));
  KyrOrxOutput verdict;
  EXPECT_EXIT(
      {
        KyrOrxIsUnderNox::SetNames("Fw", "Test", "Scenario");
        KyrOrxIsUnderNox::SetOutput("KyrTopOperatorJournalCheckThrow");
        KyrOrxDebugAvailableHooks::Force(1);
        setenv("KyrExitOnJournalThrow", "1", 1);
        op_->BasicCheckJournal(2, &verdict);
      },
      ::testing::ExitedWithCode(45), "");
}

}  // namespace

// The verdict on a journal of cells or domains and its reports.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "journal/KyrJournalToolsTestBodies.h"
#include "KyrMathPoint.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckTopologicalJournal.h"
#include "KyrUnicodeString.h"

namespace {
using Bodies = KyrJournalToolsTestBodies;
}  // namespace

class KyrTopCheckTopologicalJournalTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // Judges the tools' journal against `result` with `input` declared with `mode`.
  int Judge(KyrBody* result, KyrBody* input, int mode, unsigned char html = 0,
            const KyrUnicodeString* feature = nullptr, bool outputs = true) {
    KyrTopCheckTopologicalJournal checker(&bodies_.Journal(), result, feature,
                                          outputs ? &verdict_ : nullptr,
                                          outputs ? &detail_ : nullptr, 1, html);
    EXPECT_EQ(checker.AddInputBody(input, mode), 0);
    return checker.Check();
  }

  Bodies bodies_;
  KyrOrxOutput verdict_;
  KyrOrxOutput detail_;
};

struct SharedRow {
  const char* name;
  int mode;
  int code;
};

void PrintTo(const SharedRow& row, std::ostream* os) { *os << row.name; }

class KyrTopCheckSharedCellsTest : public KyrTopCheckTopologicalJournalTest,
                                   public ::testing::WithParamInterface<SharedRow> {};

// The result is the input cube itself and the journal says nothing: its cells are traced when
// the input was left intact (copy mode), untraced when it was consumed.
TEST_P(KyrTopCheckSharedCellsTest, UnmentionedSharedCells) {
  const SharedRow& row = GetParam();
  EXPECT_EQ(Judge(bodies_.Body(0), bodies_.Body(0), row.mode), row.code);
  const bool untraced =
      detail_.GetText().find("Cells of the result body that cannot be traced back") !=
      std::string::npos;
  EXPECT_EQ(untraced, row.code == 2);
  EXPECT_NE(verdict_.GetText().find(row.code == 2 ? "FOR FEATURE Unknown Feature KO\n"
                                                  : "FOR FEATURE Unknown Feature OK\n"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, KyrTopCheckSharedCellsTest,
                         ::testing::Values(SharedRow{"Copy", 33, 0}, SharedRow{"NoCopy", 32, 2}),
                         [](const ::testing::TestParamInfo<SharedRow>& info) {
                           return info.param.name;
                         });

// A keep of a cell of a copy-mode body is a warning only.
TEST_F(KyrTopCheckTopologicalJournalTest, KeepOfACopyModeCell_WarningOnly) {
  bodies_.Journal().ReportKeeping(bodies_.Face(0, 0));
  EXPECT_EQ(Judge(bodies_.Body(0), bodies_.Body(0), 33), 0);
  EXPECT_NE(detail_.GetText().find(" does not belong to any input body in No Copy mode\n * \n"),
            std::string::npos);
}

// A checker made on the heap is counted in its own pool of the temporary family while it lives,
// and a pool without memory makes none; its meta-class descends from the platform's root.
TEST_F(KyrTopCheckTopologicalJournalTest, HeapChecker_InItsTemporaryPoolAndAKindOfTheRoot) {
  const char* const pool = "KyrTopCheckTopologicalJournal";
  const long before = KyrOrxPoolStats::Live(pool);
  auto* checker = new KyrTopCheckTopologicalJournal(&bodies_.Journal(), bodies_.Body(0), nullptr,
                                                    &verdict_, &detail_, 1, 0);
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live(pool), before + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family(pool), std::string(kyrorxPoolTEMP));
  EXPECT_EQ(checker->AddInputBody(bodies_.Body(0), 33), 0);
  EXPECT_EQ(checker->Check(), 0);
  delete checker;
  EXPECT_EQ(KyrOrxPoolStats::Live(pool), before);
  KyrOrxPoolStats::FailNextAllocationsOf(pool, 1);
  EXPECT_EQ(new KyrTopCheckTopologicalJournal(&bodies_.Journal(), nullptr, nullptr, nullptr,
                                              nullptr, 0, 0),
            nullptr);
  KyrOrxPoolStats::FailNextAllocationsOf(pool, 0);
  EXPECT_TRUE(KyrTopCheckTopologicalJournal::StaticMetaClass()->IsAKindOf("KyrOrxVirtual"));
}

// Faces created from a face of no input body are not accepted: they stay untraced.
TEST_F(KyrTopCheckTopologicalJournalTest, CreationFromOutsideTheInputs_Untraced) {
  for (int f = 0; f < 6; ++f)
    bodies_.Journal().Report(KyrOrxJournal::Creation, Bodies::List({bodies_.Face(2, 0)}),
                             Bodies::List({bodies_.Face(1, f)}));
  EXPECT_EQ(Judge(bodies_.Body(1), bodies_.Body(0), 32), 2);
  EXPECT_NE(detail_.GetText().find(" parent cell is not in any input body"), std::string::npos);
  EXPECT_NE(verdict_.GetText().find("TOPOLOGICAL JOURNAL\n"), std::string::npos);
}

// A journal naming a domain first and then a face cannot be judged; an unknown mode is refused.
TEST_F(KyrTopCheckTopologicalJournalTest, MixedJournal_CannotBeJudged) {
  bodies_.Journal().Report(KyrOrxJournal::Deletion,
                           Bodies::List({bodies_.Body(0)->GetDomain(1), bodies_.Face(0, 0)}), {});
  EXPECT_EQ(Judge(bodies_.Body(0), bodies_.Body(0), 33), 1);
  EXPECT_TRUE(verdict_.GetText().empty());
  KyrTopCheckTopologicalJournal checker(&bodies_.Journal(), nullptr, nullptr, nullptr, nullptr, 0,
                                        0);
  EXPECT_EQ(checker.AddInputBody(bodies_.Body(0), 7), 2);
  EXPECT_EQ(checker.AddInputBody(nullptr, 32), 1);
}

// The titles of both report forms; in HTML the feature name is escaped; without outputs the
// code is the same.
TEST_F(KyrTopCheckTopologicalJournalTest, Reports_TextAndHtmlTitles) {
  const KyrUnicodeString feature("Pad<1>&'x'");
  EXPECT_EQ(Judge(bodies_.Body(0), bodies_.Body(0), 33, 0, &feature), 0);
  EXPECT_EQ(verdict_.GetText().rfind("\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT\n", 0), 0u);
  EXPECT_EQ(
      detail_.GetText().rfind("\nCHECKING THE TOPOLOGICAL JOURNAL - VERDICT AND DETAILS\n", 0), 0u);
  EXPECT_NE(verdict_.GetText().find("FOR FEATURE Pad<1>&'x' OK\n"), std::string::npos);
  verdict_.ClearText();
  detail_.ClearText();
  EXPECT_EQ(Judge(bodies_.Body(0), bodies_.Body(0), 33, 1, &feature), 0);
  const std::string html = verdict_.GetText();
  EXPECT_EQ(html.rfind("<HTML>\n<HEAD>\n<TITLE>CHECKING THE TOPOLOGICAL JOURNAL - VERDICT</TITLE>"
                       "\n</HEAD>",
                       0),
            0u);
  EXPECT_NE(html.find("Pad&lt;1&gt;&amp;&#39;x&#39; OK\n"), std::string::npos);
  EXPECT_EQ(html.find("Pad<1>"), std::string::npos);
  EXPECT_NE(html.find("\n</body>\n</html>"), std::string::npos);
  EXPECT_EQ(Judge(bodies_.Body(0), bodies_.Body(0), 32, 0, nullptr, false), 2);
}

// A body left intact (copy mode) must see each of its reported cells end in the result, be
// modified or be deleted; a cell that only parents a creation, or that the journal never names,
// is left unaccounted for and the verdict is KO, even when every result cell is traced.
TEST_F(KyrTopCheckTopologicalJournalTest, CopyModeCells_MustBeAccountedFor) {
  enum class Fate { Modified, DeletedAndRemade, ParentOfCreation, Unnamed };
  const struct {
    const char* what;
    Fate fate;
    int code;
  } rows[] = {
      {"modified into the result", Fate::Modified, 0},
      {"deleted, the result made from nothing", Fate::DeletedAndRemade, 0},
      {"only the parents of creations", Fate::ParentOfCreation, 2},
      {"never named, the result made from nothing", Fate::Unnamed, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Bodies bodies;
    for (int f = 0; f < 6; ++f) {
      KyrCell* input = bodies.Face(0, f);
      KyrCell* output = bodies.Face(1, f);
      switch (row.fate) {
        case Fate::Modified:
          bodies.Journal().Report(KyrOrxJournal::Modification, Bodies::List({input}),
                                  Bodies::List({output}));
          break;
        case Fate::DeletedAndRemade:
          bodies.Journal().Report(KyrOrxJournal::Deletion, Bodies::List({input}), {});
          bodies.Journal().Report(KyrOrxJournal::Creation, {}, Bodies::List({output}));
          break;
        case Fate::ParentOfCreation:
          bodies.Journal().Report(KyrOrxJournal::Creation, Bodies::List({input}),
                                  Bodies::List({output}));
          break;
        case Fate::Unnamed:
          bodies.Journal().Report(KyrOrxJournal::Creation, {}, Bodies::List({output}));
          break;
      }
    }
    KyrOrxOutput verdict;
    KyrOrxOutput detail;
    KyrTopCheckTopologicalJournal checker(&bodies.Journal(), bodies.Body(1), nullptr, &verdict,
                                          &detail, 1, 0);
    ASSERT_EQ(checker.AddInputBody(bodies.Body(0), 33), 0);
    EXPECT_EQ(checker.Check(), row.code);
    const std::string text = detail.GetText();
    EXPECT_EQ(
        text.find("Cells in Copy mode not in the result body and not deleted") != std::string::npos,
        row.code == 2);
    EXPECT_EQ(text.find("Cells of the result body that cannot be traced back"), std::string::npos);
  }
}

// What a single item does to the verdict and the report: an input body (cube 0), the result
// (cube 1, none, or cube 0 itself), and the text the detail output must hold.
struct ItemRow {
  const char* name;
  int result;  // the cube judged as the result, -1: no result body
  int mode;    // 32 no copy, 33 copy
  void (*fill)(Bodies&);
  int code;
  const char* detail;
  const char* verdict;  // a line the summary must hold ("" for none)
};

void PrintTo(const ItemRow& row, std::ostream* os) { *os << row.name; }

class KyrTopCheckItemTest : public ::testing::TestWithParam<ItemRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  Bodies bodies_;
};

TEST_P(KyrTopCheckItemTest, VerdictAndReport) {
  const ItemRow& row = GetParam();
  row.fill(bodies_);
  KyrOrxOutput verdict;
  KyrOrxOutput detail;
  KyrTopCheckTopologicalJournal checker(&bodies_.Journal(),
                                        row.result < 0 ? nullptr : bodies_.Body(row.result),
                                        nullptr, &verdict, &detail, 1, 0);
  ASSERT_EQ(checker.AddInputBody(bodies_.Body(0), row.mode), 0);
  EXPECT_EQ(checker.Check(), row.code) << detail.GetText();
  EXPECT_NE(detail.GetText().find(row.detail), std::string::npos) << detail.GetText();
  EXPECT_NE(verdict.GetText().find(row.verdict), std::string::npos) << verdict.GetText();
}

INSTANTIATE_TEST_SUITE_P(
    Items, KyrTopCheckItemTest,
    ::testing::Values(
        // A copy-mode face that stays in the result and is also deleted cannot be traced.
        ItemRow{"CopyModeCellInTheResultAndDeleted", 0, 33,
                [](Bodies& b) {
                  b.Journal().Report(KyrOrxJournal::Deletion, Bodies::List({b.Face(0, 0)}), {});
                },
                2, "\nERROR\nCells of the result body that cannot be traced back\n",
                "\n(1) - Mandatory\nChecking that all cells of the result body can be "
                "backtracked\n  KO\n"},
        // Without a result body, a no-copy-mode body the journal never names is referenced
        // nowhere.
        ItemRow{"NoResultUnreferencedNoCopyCells", -1, 32, [](Bodies&) {}, 2,
                "\nERROR\nCells in No Copy mode not in the result body but refrenced\n", ""},
        // The same, with every face of the body kept: each is referenced.
        ItemRow{"NoResultEveryNoCopyFaceKept", -1, 32,
                [](Bodies& b) {
                  for (int f = 0; f < 6; ++f) b.Journal().ReportKeeping(b.Face(0, f));
                },
                0, "", ""},
        // An inner edge of the result created from a face: only a bording warning, (3) KO, the
        // verdict stays OK.
        ItemRow{"CreatedCellNotBording", 0, 33,
                [](Bodies& b) {
                  b.Journal().Report(
                      KyrOrxJournal::Creation, Bodies::List({b.Face(0, 0)}),
                      Bodies::List({b.Edge(0, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))}));
                },
                0, "\nWARNING\nThe following cells are not bording cells:\n",
                "\n\n(3)\nChecking that all reported cells are bording cells\n  KO\n"}),
    [](const ::testing::TestParamInfo<ItemRow>& info) { return info.param.name; });

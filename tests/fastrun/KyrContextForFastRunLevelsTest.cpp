// The fast level (how much of the old journal the fast journal kept) and the smart level.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrOrxJournalList.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

struct LevelRow {
  const char* name;
  int oldObjects;   // objects named by the old journal; -1: no old journal
  int fastObjects;  // objects named by the fast journal; -1: no fast journal
  int retrieved;    // old journal elements retrieved by smartification
  int fast;
  int oldSize;
  double percentage;
  int smart;
};

void PrintTo(const LevelRow& row, std::ostream* os) { *os << row.name; }

class KyrContextLevelTest : public KyrFastRunContextFixture,
                            public ::testing::WithParamInterface<LevelRow> {
 protected:
  // A journal that creates the first `n` faces of the first cube (one item each).
  KyrOrxJournalList* Journal(int n) const {
    auto* journal = new KyrOrxJournalList(configuration_);
    for (int i = 0; i < n; ++i)
      journal->ReportCreation(KyrListPtrKyrIOrxObject(), KyrTestModel::Itf(firstSolid_.faces[i]));
    return journal;
  }
};

TEST_P(KyrContextLevelTest, GetFastLevel_SizesPercentageAndSmartLevel) {
  const LevelRow& row = GetParam();
  KyrContextHolder context(new KyrTestPlainContext);
  if (row.oldObjects >= 0) {
    KyrOrxJournalList* old = Journal(row.oldObjects);
    context->SetOldResult(First(), old, 1);
    delete old;
  }
  if (row.fastObjects >= 0) context->SetFastJournal(Journal(row.fastObjects));
  context->SetNbOldJournalElementsRetrievedBySmartification(row.retrieved);
  int oldSize = -7;
  double percentage = -7.0;
  EXPECT_EQ(context->GetFastLevel(&oldSize, &percentage), row.fast);
  EXPECT_EQ(oldSize, row.oldSize);
  EXPECT_DOUBLE_EQ(percentage, row.percentage);
  EXPECT_EQ(context->GetSmartLevel(), row.smart);
  EXPECT_EQ(context->GetFastLevel(nullptr, nullptr), row.fast) << "outputs are optional";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrContextLevelTest,
    ::testing::Values(LevelRow{"NoJournals", -1, -1, -1, -1, -1, -1.0, -1},
                      LevelRow{"NoJournalsButRetrieved", -1, -1, 3, -1, -1, -1.0, 3},
                      LevelRow{"OldItemsEmptyFast", 2, 0, -1, 0, 2, 0.0, 0},
                      LevelRow{"EmptyOldJournal", 0, 0, -1, 0, 0, 100.0, 0},
                      LevelRow{"QuarterKept", 4, 1, 2, 1, 4, 25.0, 3},
                      LevelRow{"OldOnly", 3, -1, -1, -1, 3, -1.0, -1}),
    [](const ::testing::TestParamInfo<LevelRow>& info) { return info.param.name; });

// Unknown sizes stay -1, which means "not computed": a journal given later is measured then.
TEST_F(KyrFastRunContextFixture, FastLevel_UnknownSizesAreAskedAgainKnownOnesKept) {
  KyrContextHolder context(new KyrTestPlainContext);
  EXPECT_EQ(context->GetFastLevel(nullptr, nullptr), -1);
  EXPECT_EQ(context->GetFastJournalSize(), -1);
  auto* fast = new KyrOrxJournalList(configuration_);
  KyrListPtrKyrIOrxObject made;
  made.Append(KyrTestModel::Itf(firstSolid_.faces[0]));
  made.Append(KyrTestModel::Itf(firstSolid_.faces[1]));
  fast->ReportUnspecModify(KyrListPtrKyrIOrxObject(), made);
  context->SetFastJournal(fast);
  EXPECT_EQ(context->GetFastLevel(nullptr, nullptr), 2);
  fast->ReportUnspecModify(KyrListPtrKyrIOrxObject(), made);
  fast->ReportCreation(KyrListPtrKyrIOrxObject(), KyrTestModel::Itf(firstSolid_.faces[2]));
  EXPECT_EQ(context->GetFastLevel(nullptr, nullptr), 2) << "a known size is kept";
  context->SetFastJournalSize(-1);
  EXPECT_EQ(context->GetFastLevel(nullptr, nullptr), 3) << "each object counted once";
}

TEST_F(KyrFastRunContextFixture, NumberOfResultsInJournals_NullJournalGivesMinusOne) {
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrOrxJournal journals;
  journals.Append(&journal);
  EXPECT_EQ(KyrContextForFastRunExt::GetNumberOfResultsInJournals(journals, 1, 1, 1), 0);
  journals.Append(nullptr);
  EXPECT_EQ(KyrContextForFastRunExt::GetNumberOfResultsInJournals(journals, 1, 1, 1), -1);
  EXPECT_EQ(KyrContextForFastRunExt::GetNumberOfResultsInJournal(nullptr, 1, 1, 1), -1);
}

// What a journal's results are: the children of its creations, modifications, subdivisions and
// absorptions, of the dimensions asked, each once; parents, deletions and keeps are none.
struct ResultsRow {
  const char* name;
  int type;       // item type: 21 creation ... 27 keep
  int parents;    // faces 0.. of the first cube named as the item's first objects
  int children;   // the next faces named as its last objects
  bool withEdge;  // an edge of the first cube among the last objects too
  unsigned char faces, edges, vertices;
  int expected;
};

void PrintTo(const ResultsRow& row, std::ostream* os) { *os << row.name; }

class KyrContextResultsCountTest : public KyrFastRunContextFixture,
                                   public ::testing::WithParamInterface<ResultsRow> {};

TEST_P(KyrContextResultsCountTest, NumberOfResults_ChildrenOfTheResultItemsOnly) {
  const ResultsRow& row = GetParam();
  KyrOrxJournalList journal(configuration_);
  KyrListPtrKyrIOrxObject firsts, lasts;
  int face = 0;
  for (int i = 0; i < row.parents; ++i) firsts.Append(KyrTestModel::Itf(firstSolid_.faces[face++]));
  for (int i = 0; i < row.children; ++i) lasts.Append(KyrTestModel::Itf(firstSolid_.faces[face++]));
  if (row.withEdge) {
    KyrVqLoop* loop = KyrTestBrep::Loops(firstSolid_.faces[5])[0];
    lasts.Append(KyrTestModel::Itf(loop->GetCellImpl(1)));
  }
  journal.Report(row.type, firsts, lasts);
  // The same item twice: every result is counted once.
  journal.Report(row.type, firsts, lasts);
  EXPECT_EQ(KyrContextForFastRunExt::GetNumberOfResultsInJournal(&journal, row.faces, row.edges,
                                                                 row.vertices),
            row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Items, KyrContextResultsCountTest,
    ::testing::Values(ResultsRow{"Creation", 21, 0, 2, false, 1, 1, 1, 2},
                      ResultsRow{"ModificationCountsItsChildren", 23, 2, 1, false, 1, 1, 1, 1},
                      ResultsRow{"SubdivisionCountsItsPieces", 24, 1, 3, false, 1, 1, 1, 3},
                      ResultsRow{"AbsorptionCountsItsChild", 25, 2, 1, false, 1, 1, 1, 1},
                      ResultsRow{"DeletionNamesNone", 26, 3, 0, false, 1, 1, 1, 0},
                      ResultsRow{"KeepNamesNone", 27, 0, 1, false, 1, 1, 1, 0},
                      ResultsRow{"FacesAndEdges", 23, 1, 2, true, 1, 1, 1, 3},
                      ResultsRow{"FacesOnly", 23, 1, 2, true, 1, 0, 0, 2},
                      ResultsRow{"EdgesOnly", 23, 1, 2, true, 0, 1, 0, 1},
                      ResultsRow{"VerticesOnly", 23, 1, 2, true, 0, 0, 1, 0}),
    [](const ::testing::TestParamInfo<ResultsRow>& info) { return info.param.name; });

}  // namespace

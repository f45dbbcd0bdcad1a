// The fast level (how much of the old journal the fast journal kept) and the smart level.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrContextForFastRunExt.h"
#include "KyrContextForFastRunFixtures.h"
#include "KyrOrxJournalList.h"
#include "KyrTestModel.h"
#include "KyrVqFace.h"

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
  // A journal that deletes the first `n` faces of the first cube (one item each).
  KyrOrxJournalList* Journal(int n) const {
    auto* journal = new KyrOrxJournalList(configuration_);
    for (int i = 0; i < n; ++i) {
      KyrListPtrKyrIOrxObject deleted;
      deleted.Append(KyrTestModel::Itf(firstSolid_.faces[i]));
      journal->ReportDeletion(deleted);
    }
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
  KyrListPtrKyrIOrxObject deleted;
  deleted.Append(KyrTestModel::Itf(firstSolid_.faces[0]));
  deleted.Append(KyrTestModel::Itf(firstSolid_.faces[1]));
  fast->ReportDeletion(deleted);
  context->SetFastJournal(fast);
  EXPECT_EQ(context->GetFastLevel(nullptr, nullptr), 2);
  fast->ReportDeletion(deleted);
  KyrListPtrKyrIOrxObject third;
  third.Append(KyrTestModel::Itf(firstSolid_.faces[2]));
  fast->ReportDeletion(third);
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

}  // namespace

// A journal that holds creations only loses them all in the copy without creation order.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGMTessformUtilities.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "liveedit/KyrTessformCubeTestFixture.h"

namespace {

class KyrGMTessformDeleteCreationOrderTest : public KyrTessformCubeTest {};

TEST_F(KyrGMTessformDeleteCreationOrderTest, OnlyCreations_EmptyCopy) {
  KyrOrxJournalList journal;
  KyrListPtrKyrIOrxObject none, first, second;
  first.Append(F(0));
  second.Append(F(1));
  journal.Report(KyrOrxJournal::Creation, none, first);
  journal.Report(KyrOrxJournal::Creation, none, second);
  KyrOrxJournalList* copy = KyrGMTessformUtilities::DeleteCreationOrder(&journal);
  ASSERT_NE(copy, nullptr);
  std::vector<KyrOrxJournalItem*> items;
  copy->CollectItems(items);
  EXPECT_TRUE(items.empty());
  delete copy;
  journal.CollectItems(items);
  EXPECT_EQ(items.size(), 2u) << "the journal given stays whole";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

/*
 * Checks how a KyrDrawerCollector groups sets of elements under handles and answers look-ups
 * across them. Handles and elements are addresses of slots in two static arrays, whose values are
 * never read. SetOf turns ranks into a table of addresses and RanksOf turns an answer back into
 * ranks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrDrawerCollector.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxnull.h"

namespace {

int handles[4];
int elements[8];

KyrOrxHashTable SetOf(const std::vector<int>& ranks) {
  KyrOrxHashTable set;
  for (int r : ranks) set.Insert(&elements[r]);
  return set;
}

// Ranks come out in table order, so the comparisons check order too; a pointer outside the first
// `count` slots of `base` is skipped silently.
std::vector<int> RanksOf(const KyrOrxHashTable* table, const int* base, int count) {
  std::vector<int> ranks;
  for (int i = 0; i < table->Size(); ++i) {
    for (int r = 0; r < count; ++r) {
      if (table->Get(i) == &base[r]) ranks.push_back(r);
    }
  }
  return ranks;
}

TEST(KyrDrawerCollector, FindAllHandles_EveryDrawerHoldingTheElementInHandleOrder) {
  KyrDrawerCollector collector(2);
  const KyrOrxHashTable a = SetOf({0, 1});
  const KyrOrxHashTable b = SetOf({1, 2});
  const KyrOrxHashTable c = SetOf({3});
  collector.SetDrawer(&handles[2], &a);
  collector.SetDrawer(&handles[0], &b);
  collector.SetDrawer(&handles[2], &c);  // adds to the drawer of the same handle
  EXPECT_EQ(collector.Size(), 2);
  EXPECT_EQ(RanksOf(collector.GetDrawer(&handles[2]), elements, 8), (std::vector<int>{0, 1, 3}));

  // handles[2] was set first, so it comes before handles[0] in spite of its higher address.
  std::unique_ptr<KyrOrxHashTable> found(collector.FindAllHandles(&elements[1]));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(RanksOf(found.get(), handles, 4), (std::vector<int>{2, 0}));
  found.reset(collector.FindAllHandles(&elements[3]));
  EXPECT_EQ(RanksOf(found.get(), handles, 4), (std::vector<int>{2}));
  found.reset(collector.FindAllHandles(&elements[7]));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Size(), 0);
  EXPECT_EQ(collector.FindAllHandles(nullptr), nullptr);
}

struct SharedRow {
  const char* name;
  std::vector<std::vector<int>> drawers;
  std::vector<int> shared;
};

TEST(KyrDrawerCollector, SharedElements_ThoseInAtLeastTwoDrawersInOrderOfFinding) {
  // In the fifth row the order 3, 0 is that of the first drawer, not the 0, 3 of the last; in the
  // sixth, 5 lies in three drawers but comes out once.
  const std::vector<SharedRow> rows{
      {"no drawer", {}, {}},
      {"single drawer", {{0, 1, 2}}, {}},
      {"disjoint", {{0, 1}, {2, 3}}, {}},
      {"two share one", {{0, 1}, {2, 1}}, {1}},
      {"first and last share", {{3, 0}, {1}, {2, 0, 3}}, {3, 0}},
      {"three hold one", {{5}, {5}, {5, 4}, {4}}, {5, 4}},
  };
  for (const SharedRow& row : rows) {
    KyrDrawerCollector collector(static_cast<int>(row.drawers.size()));
    for (std::size_t d = 0; d < row.drawers.size(); ++d) {
      // This set dies at the end of the turn, before GetSharedElements runs, so the answer cannot
      // lean on the caller's table.
      const KyrOrxHashTable set = SetOf(row.drawers[d]);
      collector.SetDrawer(&handles[d], &set);
    }
    std::unique_ptr<KyrOrxHashTable> shared(collector.GetSharedElements(4));
    ASSERT_NE(shared, nullptr) << row.name;
    EXPECT_EQ(RanksOf(shared.get(), elements, 8), row.shared) << row.name;
  }
}

TEST(KyrDrawerCollector, SetDrawer_NullHandleOrSetIsReportedAndChangesNothing) {
  KyrDrawerCollector collector;
  const KyrOrxHashTable set = SetOf({0});
  // The count is reached through static calls and outlives the test, so it is cleared before and
  // after.
  KyrOrxnullHooks::Reset();
  collector.SetDrawer(&handles[0], nullptr);
  collector.SetDrawer(nullptr, &set);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(collector.Size(), 0);
  EXPECT_EQ(collector.GetDrawer(&handles[0]), nullptr);
  KyrOrxnullHooks::Reset();
}

}  // namespace

// The scan of a journal's items with a test: flattening, removal or deactivation of the selected
// items, and the deletion test that selects repeated deletion items.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxJournalScan.h"
#include "KyrOrxObject.h"

namespace {

class KyrOrxJournalScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i)
      objects_.push_back(factory_.CreateCartesianPoint(KyrMathPoint(i, 0, 0))->GetInterface());
  }
  KyrIOrxObject* O(int i) const { return objects_[i - 1]; }
  KyrListPtrKyrIOrxObject L(std::initializer_list<int> indices) const {
    KyrListPtrKyrIOrxObject list;
    for (int i : indices) list.Append(O(i));
    return list;
  }
  // The types of the active items, in order, and the number of items of every activity.
  static std::vector<int> ActiveTypes(const KyrOrxJournalList& journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items);
    std::vector<int> types;
    for (KyrOrxJournalItem* item : items) types.push_back(item->GetType());
    return types;
  }
  static int AllItems(const KyrOrxJournalList& journal) {
    std::vector<KyrOrxJournalItem*> items;
    journal.CollectItems(items, true);
    return static_cast<int>(items.size());
  }

  KyrGeoFactory factory_;
  std::vector<KyrIOrxObject*> objects_;
};

// Which deletion items the test selects: a deletion repeated by a later item (whole or object by
// object, in a nested journal too), or one naming nothing; never the first deletion of an
// object, one whose earlier twin is inactive, nor an item of another type.
TEST_F(KyrOrxJournalScanTest, TheDeletionTestSelectsRepeatedDeletions) {
  struct Row {
    const char* name;
    std::vector<std::vector<int>> deletions;  // objects of each deletion item, in order
    bool nested;          // the last item goes into a nested journal
    bool firstInactive;   // the first item is made inactive
    std::vector<int> selected;  // indices of the items selected
  };
  const Row rows[] = {
      {"distinct objects", {{1}, {2}}, false, false, {}},
      {"the same object twice", {{1}, {1}}, false, false, {1}},
      {"every object deleted earlier, by two items", {{1}, {2}, {1, 2}}, false, false, {2}},
      {"one object new", {{1}, {1, 3}}, false, false, {}},
      {"repeated in a nested journal", {{1}, {1}}, true, false, {1}},
      {"the earlier twin inactive", {{1}, {1}}, false, true, {}},
      {"naming nothing", {{}}, false, false, {0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxJournalList journal;
    // A creation of the same object is no deletion and does not count as one.
    journal.ReportCreation(L({4}), O(1));
    KyrOrxJournalList* nested = nullptr;
    std::vector<KyrOrxJournalItem*> items;
    for (size_t i = 0; i < row.deletions.size(); ++i) {
      KyrListPtrKyrIOrxObject deleted;
      for (int o : row.deletions[i]) deleted.Append(O(o));
      if (row.nested && i + 1 == row.deletions.size()) {
        nested = new KyrOrxJournalList();
        items.push_back(nested->ReportDeletion(deleted));
        journal.InsertJournal(nested);
      } else {
        items.push_back(journal.ReportDeletion(deleted));
      }
    }
    if (row.firstInactive) items[0]->SetActiveMode(0);
    std::vector<int> selected;
    for (size_t i = 0; i < items.size(); ++i)
      if (KyrTestDeletion(&journal, items[i])) selected.push_back(static_cast<int>(i));
    EXPECT_EQ(selected, row.selected);
  }
}

// The scan flattens the journal when asked, then removes (mode 3) or deactivates (mode 1) what
// the test selects, and answers how many items it selected.
TEST_F(KyrOrxJournalScanTest, TheScanRemovesOrDeactivatesTheSelectedItems) {
  for (int mode : {KyrJournalScan_Flatten | KyrJournalScan_Remove, int{KyrJournalScan_Flatten}}) {
    SCOPED_TRACE(mode);
    KyrOrxJournalList journal;
    journal.ReportDeletion(L({1}));
    journal.ReportCreation(L({2}), O(3));
    auto* nested = new KyrOrxJournalList();
    nested->ReportDeletion(L({1}));
    nested->ReportDeletion(L({2}));
    journal.InsertJournal(nested);
    journal.ReportDeletion(L({1, 2}));
    EXPECT_EQ(KyrScanItems(&journal, KyrTestDeletion, mode), 2);
    EXPECT_TRUE(journal.IsTassed());
    EXPECT_EQ(ActiveTypes(journal), (std::vector<int>{26, 21, 26}));
    EXPECT_EQ(AllItems(journal), mode & KyrJournalScan_Remove ? 3 : 5);
  }
  // Nothing to scan, or no test: nothing selected.
  KyrOrxJournalList journal;
  journal.ReportDeletion(L({1}));
  journal.ReportDeletion(L({1}));
  EXPECT_EQ(KyrScanItems(nullptr, KyrTestDeletion, 3), 0);
  EXPECT_EQ(KyrScanItems(&journal, nullptr, 3), 0);
  EXPECT_EQ(AllItems(journal), 2);
}

}  // namespace

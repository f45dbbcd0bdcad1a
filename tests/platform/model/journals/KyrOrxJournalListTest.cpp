// The platform journal: reports and their role accessors, the walk, flattening, removal with the
// items' reference counts, deep copies, the searches backward and forward with their requests,
// the internal journal and the dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"

namespace {

// Six objects of a factory standing for cells (tags 1 to 6), as their interfaces.
class KyrOrxJournalListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 6; ++i)
      objects_.push_back(factory_.CreateCartesianPoint(KyrMathPoint(i, 0, 0))->GetInterface());
  }
  // Numbers the objects from 1, as the tests' comments do: O(1) is objects_[0].
  KyrIOrxObject* O(int i) const { return objects_[i - 1]; }
  // Keeps the order of the indices; L({}) gives an empty list, used for reports without parents.
  KyrListPtrKyrIOrxObject L(std::initializer_list<int> indices) const {
    KyrListPtrKyrIOrxObject list;
    for (int i : indices) list.Append(O(i));
    return list;
  }
  // Lists count from 1. Tags as plain integers let gtest compare whole lists and print them when
  // they differ.
  static std::vector<int> Tags(const KyrListPtrKyrIOrxObject& list) {
    std::vector<int> tags;
    for (int i = 1; i <= list.Size(); ++i) tags.push_back(list[i]->GetImpl()->GetTag());
    return tags;
  }
  int Tag(int i) const { return O(i)->GetImpl()->GetTag(); }
  // References on the object behind an interface (what an item's hold adds to).
  unsigned long Refs(int i) const { return O(i)->GetImpl()->GetRefCount(); }

  // Declared before objects_, whose pointers refer to objects this factory made.
  KyrGeoFactory factory_;
  std::vector<KyrIOrxObject*> objects_;
};

TEST_F(KyrOrxJournalListTest, Reports_TypesRolesAndWalkInOrder) {
  KyrOrxJournalList journal;
  journal.ReportCreation(L({1, 2}), O(3));
  journal.ReportUnspecModify(L({1}), L({4, 5}));
  journal.Report(KyrOrxJournal::Subdivision, L({2}), L({5, 6}));
  journal.ReportDeletion(L({6}));
  journal.ReportKeeping(O(4));

  // The type numbers in the order of the five reports above: creation, unspecified modification,
  // subdivision, deletion, keeping.
  const std::vector<int> expected = {21, 23, 24, 26, 27};
  std::vector<int> types;
  // Next without an argument gives the first child, Next(e) the one after e, and null ends the
  // walk.
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e)) types.push_back(e->GetType());
  EXPECT_EQ(types, expected);
  EXPECT_EQ(journal.Last()->GetType(), 27);
  EXPECT_EQ(journal.GetNumberOfChildren(), 5);

  KyrOrxJournalItem* creation = journal.Next()->CastToReportItem();
  ASSERT_NE(creation, nullptr);
  EXPECT_EQ(creation->GetConstructedObject(), O(3));
  KyrListPtrKyrIOrxObject parents;
  creation->GetConstructionObjects(parents);
  EXPECT_EQ(Tags(parents), (std::vector<int>{Tag(1), Tag(2)}));
  EXPECT_EQ(journal.Last()->CastToReportItem()->GetKeptObject(), O(4));
  EXPECT_EQ(journal.CastToReportList(), &journal);
  // The casts tell the two kinds of element apart: the wrong one answers null, so walks can test
  // for it.
  EXPECT_EQ(creation->CastToReportList(), nullptr);
  EXPECT_TRUE(journal.IsDeleted(O(6)));
  // Object 5 is named in two reports, but as a result and never in a deletion.
  EXPECT_FALSE(journal.IsDeleted(O(5)));
}

// Every element made, list or item, on any thread, takes a debug identifier of its own, and an
// element made later on a thread has a greater one than those made before it.
TEST_F(KyrOrxJournalListTest, DebugIdentifier_GrowsWithEachElementMadeOnAnyThread) {
  KyrOrxJournalList journal;
  journal.ReportCreation(L({1}), O(2));
  // Made after the creation item and before the deletion item, so the walk below meets the
  // identifiers in the order they were taken.
  auto* nested = new KyrOrxJournalList();
  journal.InsertJournal(nested);
  journal.ReportDeletion(L({3}));
  std::vector<int> walked = {journal.GetDebugIdentifier()};
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e))
    walked.push_back(e->GetDebugIdentifier());
  EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
  // is_sorted accepts equal neighbours, so this second check is what rules out a repeated
  // identifier.
  EXPECT_EQ(std::adjacent_find(walked.begin(), walked.end()), walked.end());
  // A copy is an element made now.
  KyrOrxJournalList* copy = journal.Duplicate();
  EXPECT_GT(copy->GetDebugIdentifier(), walked.back());
  delete copy;

  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  // Sized before the threads start: each one appends to its own vector, so no lock is needed and
  // the outer vector never moves.
  std::vector<std::vector<int>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&made, t] {
      for (int i = 0; i < kEach; ++i) {
        // Destroyed at the end of each round, so the checks below also show that a freed
        // identifier is not given out again.
        KyrOrxJournalList list;
        made[t].push_back(list.GetDebugIdentifier());
      }
    });
  for (std::thread& thread : threads) thread.join();
  std::vector<int> all;
  for (const std::vector<int>& one : made) {
    // Order is promised within one thread alone. Between threads the test asks just for distinct
    // values, hence the sort of all 2000 before looking for equal neighbours.
    EXPECT_TRUE(std::is_sorted(one.begin(), one.end()));
    all.insert(all.end(), one.begin(), one.end());
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_GT(all.front(), walked.back());
}

TEST_F(KyrOrxJournalListTest, ItemsHoldTheirObjectsAndInformation) {
  // The factory's object already has references, so the item's hold is measured against this
  // value.
  const unsigned long before = Refs(1);
  auto* info = new KyrOrxJournalInfo(7);
  {
    KyrOrxJournalList journal;
    KyrOrxJournalItem* item = journal.ReportCreation(L({1}), O(2), info);
    EXPECT_EQ(Refs(1), before + 1);
    EXPECT_EQ(item->GetAssociatedInfo()->GetNumber(), 7);
    EXPECT_EQ(info->GetRefCount(), 2u);
    // Drops the item's hold on its objects, but the item stays in the journal and keeps its
    // information until the journal is destroyed.
    item->ForgetObjects();
    EXPECT_EQ(Refs(1), before);
    EXPECT_EQ(item->GetConstructedObject(), nullptr);
  }
  EXPECT_EQ(info->GetRefCount(), 1u);
  info->Release();
}

TEST_F(KyrOrxJournalListTest, TassFlattensNestedJournalsKeepingOrderAndInactiveMarks) {
  KyrOrxJournalList journal;
  journal.ReportCreation(L({}), O(1));
  auto* nested = new KyrOrxJournalList();
  nested->ReportKeeping(O(2));
  auto* deeper = new KyrOrxJournalList();
  deeper->ReportKeeping(O(3));
  // Marks the inner list, not its item. Flattening removes that list, so the mark has to pass to
  // the item for object 3.
  deeper->SetActiveMode(0);
  nested->InsertJournal(deeper);
  journal.InsertJournal(nested);
  journal.ReportKeeping(O(4));
  EXPECT_FALSE(journal.IsTassed());
  EXPECT_EQ(journal.SearchReportsAbout(O(3)), 0) << "an inactive journal is skipped";

  journal.Tass();
  ASSERT_TRUE(journal.IsTassed());
  std::vector<int> kept;
  std::vector<bool> active;
  for (KyrOrxJournal* e = journal.Next(); e; e = journal.Next(e)) {
    ASSERT_NE(e->CastToReportItem(), nullptr);
    // Both kinds of item used here have their object among the last ones, so the front tag names
    // the report.
    kept.push_back(Tags(e->CastToReportItem()->GetLastObjs()).front());
    active.push_back(e->IsActive());
  }
  EXPECT_EQ(kept, (std::vector<int>{Tag(1), Tag(2), Tag(3), Tag(4)}));
  EXPECT_EQ(active, (std::vector<bool>{true, true, false, true}));
}

TEST_F(KyrOrxJournalListTest, RemoveReport_LowersTheItemsReferenceAndDeletesAtZero) {
  KyrOrxJournalList first;
  KyrOrxJournalList second;
  KyrOrxJournalItem* item = first.ReportKeeping(O(1));
  // Both journals now share one item, whose own count goes to 2; this is separate from the
  // references on the object it reports.
  second.InsertItem(item);
  EXPECT_EQ(item->GetReferenceCount(), 2u);
  // Taken while the item is alive, so it includes the item's holds.
  const unsigned long held = Refs(1);

  EXPECT_TRUE(first.RemoveReport(item));
  EXPECT_EQ(item->GetReferenceCount(), 1u);
  EXPECT_EQ(first.GetNumberOfChildren(), 0);
  EXPECT_FALSE(first.RemoveReport(item)) << "no longer a child";
  // Takes away the last reference and deletes the item; the pointer must not be used after this.
  EXPECT_TRUE(second.RemoveReport(item));
  EXPECT_EQ(Refs(1), held - 2) << "the keep item held the object twice";
}

TEST_F(KyrOrxJournalListTest, ClearFrom_RemovesTheElementAndEverythingAfter) {
  KyrOrxJournalList journal;
  journal.ReportKeeping(O(1));
  KyrOrxJournalItem* mark = journal.ReportKeeping(O(2));
  // The nested journal is handed over: the test keeps no pointer to it and never deletes it.
  journal.InsertJournal(new KyrOrxJournalList());
  // Two of the three children go: the mark itself and the nested journal after it.
  EXPECT_EQ(journal.ClearFrom(mark), 2);
  EXPECT_EQ(journal.GetNumberOfChildren(), 1);
  KyrOrxJournalList other;
  KyrOrxJournalItem* stranger = other.ReportKeeping(O(3));
  // An item of another journal is not found here, and nothing is removed.
  EXPECT_EQ(journal.ClearFrom(stranger), 0);
  // Null means from the beginning, so the one child left is removed.
  EXPECT_EQ(journal.ClearFrom(nullptr), 1);
}

TEST_F(KyrOrxJournalListTest, Duplicate_IsDeepAndIndependent) {
  KyrOrxJournalList journal;
  journal.SetKind(KyrOrxJournalList::kCells);
  KyrOrxJournalItem* item = journal.ReportUnspecModify(L({1}), L({2}));
  item->SetActiveMode(0);
  auto* nested = new KyrOrxJournalList();
  nested->ReportDeletion(L({3}));
  journal.InsertJournal(nested);
  // The internal journal is kept apart from the children: the copy below has two children, the
  // item and the nested list.
  journal.ReportInternal(KyrOrxJournal::Creation, L({}), L({4}));

  KyrOrxJournalList* copy = journal.Duplicate();
  EXPECT_EQ(copy->GetKind(), KyrOrxJournalList::kCells);
  KyrOrxJournal* copied = copy->Next();
  ASSERT_NE(copied, item);
  EXPECT_FALSE(copied->IsActive());
  ASSERT_NE(copy->Next(copied)->CastToReportList(), nullptr);
  EXPECT_TRUE(copy->IsDeleted(O(3)));
  ASSERT_NE(copy->GetInternalJournal(), nullptr);
  EXPECT_NE(copy->GetInternalJournal(), journal.GetInternalJournal());

  // Emptying the original shows that the copy shares none of its elements.
  journal.ClearFrom(nullptr);
  EXPECT_EQ(copy->GetNumberOfChildren(), 2);
  delete copy;
}

struct FindCase {
  const char* name;
  // True calls FindFirsts, from a result back to its origins; false calls FindLasts, from an
  // origin to its results.
  bool backward;
  int object;
  // In the rows, 0 follows the chain to its end, 1 takes one step, and 5 takes one step with
  // inactive items included.
  int request;
  std::vector<int> expected;
};
void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

// Reuses the six objects of the journal fixture and adds the row as parameter.
class KyrOrxJournalFindTest : public KyrOrxJournalListTest,
                              public ::testing::WithParamInterface<FindCase> {};

// A chain 1 -> 2 (modification), 2 -> {3, 4} (subdivision, in a nested journal), 5 kept, an
// inactive absorption 6 -> 3, and 4 deleted.
TEST_P(KyrOrxJournalFindTest, Searches_FollowChainsByRequest) {
  const FindCase& c = GetParam();
  KyrOrxJournalList journal;
  auto* info = new KyrOrxJournalInfo(9);
  journal.ReportUnspecModify(L({1}), L({2}), info);
  // The item holds the information by now, so the test gives up its own reference at once.
  info->Release();
  auto* nested = new KyrOrxJournalList();
  // Sits one level down, so a chain starting at 1 is followed to its end just when the search
  // enters nested journals.
  nested->Report(KyrOrxJournal::Subdivision, L({2}), L({3, 4}));
  journal.InsertJournal(nested);
  journal.ReportKeeping(O(5));
  journal.Report(KyrOrxJournal::Absorption, L({6}), L({3}))->SetActiveMode(0);
  journal.ReportDeletion(L({4}));

  KyrListPtrKyrIOrxObject found;
  if (c.backward)
    journal.FindFirsts(O(c.object), found, c.request);
  else
    journal.FindLasts(O(c.object), found, c.request);
  std::vector<int> expected;
  for (int i : c.expected) expected.push_back(Tag(i));
  EXPECT_EQ(Tags(found), expected);
}

// Forward from 1 with request 0: 1 gives 2, 2 gives 3 and 4, and 4 is deleted, so the answer is 3.
// Backward from 3 with request 5: one step gives 2 from the subdivision and 6 from the inactive
// absorption. With request 0 object 6 has no answer, since that inactive item is the one report
// naming it. A kept object answers itself both ways.
INSTANTIATE_TEST_SUITE_P(
    Table, KyrOrxJournalFindTest,
    ::testing::Values(FindCase{"LastsOfTheChainStartWithoutTheDeletedPiece", false, 1, 0, {3}},
                      FindCase{"LastsOneStep", false, 1, 1, {2}},
                      FindCase{"FirstsOfAPieceGoBackToTheStart", true, 3, 0, {1}},
                      FindCase{"FirstsOneStep", true, 3, 1, {2}},
                      FindCase{"FirstsWithInactiveItems", true, 3, 5, {2, 6}},
                      FindCase{"KeptObjectIsItsOwnFirst", true, 5, 0, {5}},
                      FindCase{"KeptObjectIsItsOwnLast", false, 5, 0, {5}},
                      FindCase{"UnmentionedObjectHasNone", true, 6, 0, {}},
                      FindCase{"DeletedObjectHasNoLasts", false, 4, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrOrxJournalListTest, FindLasts_GivesOneInformationPerAnswer) {
  KyrOrxJournalList journal;
  auto* info = new KyrOrxJournalInfo(3);
  journal.Report(KyrOrxJournal::Subdivision, L({1}), L({2, 3}), info);
  info->Release();
  journal.ReportCreation(L({1}), O(4));
  KyrListPtrKyrIOrxObject found;
  std::vector<KyrOrxJournalInfo*> infos;
  // The informations run parallel to the answers: the subdivision's appears twice, for 2 and 3,
  // and the creation made without one gives null for 4.
  journal.FindLasts(O(1), found, 0, &infos);
  ASSERT_EQ(found.Size(), 3);
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0]->GetNumber(), 3);
  EXPECT_EQ(infos[1]->GetNumber(), 3);
  EXPECT_EQ(infos[2], nullptr);

  std::vector<KyrOrxJournalItem*> items;
  // Counts reports and not answers: two items name object 1, though they lead to three objects.
  EXPECT_EQ(journal.SearchReportsAbout(O(1), &items), 2);
  EXPECT_EQ(items.size(), 2u);
}

TEST_F(KyrOrxJournalListTest, CopyInternalJournals_AppendsCopiesOfTheOthersItems) {
  KyrOrxJournalList from;
  from.ReportInternal(KyrOrxJournal::Creation, L({}), L({1}));
  KyrOrxJournalList to;
  to.ReportInternal(KyrOrxJournal::Creation, L({}), L({2}));
  to.CopyInternalJournals(from);
  ASSERT_NE(to.GetInternalJournal(), nullptr);
  // The item already there stays and the copy joins it, 1 + 1 = 2, while the source keeps its own.
  EXPECT_EQ(to.GetInternalJournal()->GetNumberOfChildren(), 2);
  EXPECT_EQ(from.GetInternalJournal()->GetNumberOfChildren(), 1);
}

TEST_F(KyrOrxJournalListTest, Dump_OneLinePerItemIndentedByDepth) {
  KyrOrxJournalList journal;
  journal.SetKind(1);
  auto* info = new KyrOrxJournalInfo(4);
  journal.ReportCreation(L({1}), O(2), info);
  info->Release();
  auto* nested = new KyrOrxJournalList();
  nested->ReportDeletion(L({3}))->SetActiveMode(0);
  journal.InsertJournal(nested);
  KyrOrxOutput out;
  journal.Dump(out);
  // The element count covers direct children, so the nested list counts as one and its item does
  // not. Indentation grows by two spaces a level, "info" appears just for the item that has one,
  // and an empty side is written "[]".
  const std::string expected = "Journal kind 1, 2 elements\n  Creation [" + std::to_string(Tag(1)) +
                               "] -> [" + std::to_string(Tag(2)) +
                               "] info 4\n  Journal kind 0, 1 elements\n    Deletion (inactive) [" +
                               std::to_string(Tag(3)) + "] -> []\n";
  EXPECT_EQ(out.GetText(), expected);
  KyrOrxOutput internal;
  // The internal journal has its own dump, which still writes a line when there is none.
  journal.DumpInternal(internal);
  EXPECT_EQ(internal.GetText(), "No internal journal\n");
}

}  // namespace

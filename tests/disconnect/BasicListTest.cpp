/*
 * Drives a BasicList through growth, search, removal, misuse, outside writes and copying, and
 * compares both its answers and the text it writes to the error output. The fixture captures that
 * output as strings, so a refused call is judged by its message and by the list staying as it was.
 * Entries are plain addresses that are compared but not read through, so identity alone tells them
 * apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "BasicList.h"
#include "KyrOrxOutput.h"

namespace {

class BasicListFixture : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }
  static std::string Errors() { return KyrOrxOutput::GetErr().GetText(); }
  // Gives a distinct non-null address per index; i must stay within 0 to 31, the bounds of
  // entries_.
  void* E(int i) { return &entries_[i]; }

  int entries_[32] = {};
  BasicList list_;
};

TEST_F(BasicListFixture, Growth_GoesToTheHeapPastTenAndBackInsideOnShrink) {
  for (int i = 0; i < 10; ++i) list_.Append(E(i));
  EXPECT_EQ(list_.Capacity(), 10);
  EXPECT_TRUE(list_.IsInline());
  // Ten entries fit inside the object; the eleventh doubles the capacity from 10 to 20 and moves
  // the storage to the heap.
  list_.Append(E(10));
  EXPECT_EQ(list_.Size(), 11);
  EXPECT_EQ(list_.Capacity(), 20);
  EXPECT_FALSE(list_.IsInline());
  list_.SetSize(5);
  EXPECT_EQ(list_.Size(), 5);
  EXPECT_EQ(list_.Capacity(), 5);
  EXPECT_TRUE(list_.IsInline());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list_[i], E(i));
  EXPECT_EQ(list_[5], nullptr);
  list_.SetSize(-1);
  EXPECT_EQ(Errors(), "ERROR: bad size argument, BasicList::SetSize\n");
  EXPECT_EQ(list_.Capacity(), 5);
  list_.SetSize(0);
  EXPECT_EQ(list_.Size(), 0);
  EXPECT_EQ(list_.Capacity(), 0);
}

TEST_F(BasicListFixture, UniqueLocateAndRemove_AnswerPositionsOrMinusOne) {
  EXPECT_EQ(list_.AppendUnique(nullptr), 0);
  EXPECT_EQ(list_.AppendUnique(E(0)), 1);
  EXPECT_EQ(list_.AppendUnique(E(0)), 0);
  list_.Append(E(1));
  // Append stores a null where AppendUnique refuses it, so the list becomes E(0), E(1), null, E(2)
  // and E(2) sits at position 3.
  list_.Append(nullptr);
  list_.Append(E(2));
  EXPECT_EQ(list_.Size(), 4);
  EXPECT_EQ(list_.Locate(E(2)), 3);
  EXPECT_EQ(list_.Locate(E(5)), -1);
  EXPECT_EQ(list_.Remove(E(5)), -1);
  EXPECT_EQ(list_.Remove(E(1)), 1);
  EXPECT_EQ(list_[1], nullptr);
  EXPECT_EQ(list_[2], E(2));
  EXPECT_EQ(list_.RemoveByIndex(0), E(0));
  EXPECT_EQ(list_.RemoveLast(), E(2));
  EXPECT_EQ(list_.Size(), 1);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BasicListFixture, MisuseOnAnEmptyOrShortList_IsWrittenAndChangesNothing) {
  EXPECT_EQ(list_.RemoveByIndex(0), nullptr);
  EXPECT_EQ(list_.RemoveLast(), nullptr);
  list_.Append(E(0));
  list_.Append(E(1));
  // With two entries the last valid index is 1, so 2 is refused and neither entry moves.
  list_.swap(0, 2);
  EXPECT_EQ(Errors(),
            "ERROR: BasicList::RemoveByIndex, bad index or empty loop\n"
            "ERROR: BasicList::Remove, list is empty\n"
            "Error, bad index, BasicList::swap\n");
  EXPECT_EQ(list_[0], E(0));
  list_.swap(0, 1);
  EXPECT_EQ(list_[0], E(1));
  EXPECT_EQ(list_[1], E(0));
}

TEST_F(BasicListFixture, SlotOutsideTheList_IsAScratchThatStaysNull) {
  list_.Append(E(0));
  list_.Slot(0) = E(3);
  EXPECT_EQ(list_[0], E(3));
  list_.Slot(1) = E(4);
  list_.Slot(-1) = E(5);
  EXPECT_EQ(list_.Size(), 1);
  EXPECT_EQ(list_[0], E(3));
  // The outside writes of E(4) and E(5) must not show up here, so the scratch has to read null
  // again on a later call.
  EXPECT_EQ(list_.Slot(7), nullptr);
}

TEST_F(BasicListFixture, Set_CopiesCountCapacityAndEntries) {
  BasicList source(12);
  for (int i = 0; i < 11; ++i) source.Append(E(i));
  list_.Append(E(20));
  list_.Set(source);
  EXPECT_EQ(list_.Capacity(), 12);
  EXPECT_EQ(list_.Size(), 11);
  EXPECT_FALSE(list_.IsInline());
  for (int i = 0; i < 11; ++i) EXPECT_EQ(list_[i], E(i));
  // Copying a list onto itself must keep its entries; releasing the storage before reading it
  // would lose them.
  list_.Set(list_);
  EXPECT_EQ(list_.Size(), 11);
  BasicList small(3);
  small.Append(E(1));
  list_.Set(small);
  EXPECT_TRUE(list_.IsInline());
  EXPECT_EQ(list_.Size(), 1);
  EXPECT_EQ(list_[0], E(1));
}

}  // namespace

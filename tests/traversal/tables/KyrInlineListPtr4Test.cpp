// The inline list of pointers: growth past its inline entries, cleared new entries, removals
// by position and by list, and emptying by its own list.

#include <gtest/gtest.h>

#include "KyrInlineListPtr4.h"

namespace {

int gValues[8] = {};
int* At(int i) { return &gValues[i]; }

TEST(KyrInlineListPtr4Test, GrowsPastTheInlineEntriesKeepingThem) {
  KyrInlineListPtr4<int> list;
  for (int i = 0; i < 6; ++i) list.Append(At(i));
  ASSERT_EQ(list.Size(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(list[i], At(i - 1));
  list.Size(8);
  EXPECT_EQ(list[7], nullptr);
  EXPECT_EQ(list[8], nullptr);
  list.RemovePosition(1);
  EXPECT_EQ(list.Size(), 7);
  EXPECT_EQ(list[1], At(1));
  EXPECT_EQ(list[5], At(5));
}

TEST(KyrInlineListPtr4Test, RemoveList_FirstOccurrencesOrEverythingForItself) {
  KyrInlineListPtr4<int> list(2);
  for (int i : {0, 1, 0, 2, 3}) list.Append(At(i));
  KyrInlineListPtr4<int> other;
  for (int i : {0, 3, 5}) other.Append(At(i));
  EXPECT_EQ(list.RemoveList(other), 2);
  ASSERT_EQ(list.Size(), 3);
  EXPECT_EQ(list[1], At(1));
  EXPECT_EQ(list[2], At(0));
  EXPECT_EQ(list[3], At(2));

  EXPECT_EQ(list.RemoveList(list), 3);
  EXPECT_EQ(list.Size(), 0);
  // Back on the inline storage and usable again.
  list.Append(At(7));
  EXPECT_EQ(list[1], At(7));
}

TEST(KyrInlineListPtr4Test, PositionOutOfRange_EndsTheProcess) {
  KyrInlineListPtr4<int> list;
  list.Append(At(0));
  EXPECT_DEATH(list.RemovePosition(2), "AssertionFailed:iPos > 0 && iPos <= _Size");
}

}  // namespace

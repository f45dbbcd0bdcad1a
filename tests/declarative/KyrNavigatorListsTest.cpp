// The lists of navigator pseudo-vertices: room for four entries when made from a short array,
// doubled when a fifth is inserted; insertion at the ends of the list and beyond them; a list
// emptied by itself is usable again.

#include <gtest/gtest.h>

#include "KyrListTypes.h"

class KyrNavigatorPseudoVertex;

namespace {

int gSlots[8] = {};
KyrNavigatorPseudoVertex* At(int i) {
  return reinterpret_cast<KyrNavigatorPseudoVertex*>(&gSlots[i]);
}

TEST(KyrNavigatorListsTest, FourFromAnArray_AFifthDoublesTheRoom) {
  KyrNavigatorPseudoVertex* array[4] = {At(0), At(1), At(2), At(3)};
  KyrListPtrKyrNavigatorPseudoVertex list(array, 4);
  ASSERT_EQ(list.Size(), 4);
  EXPECT_EQ(list.Capacity(), 4);
  list.InsertAt(5, At(4));  // size + 1 appends
  ASSERT_EQ(list.Size(), 5);
  EXPECT_EQ(list.Capacity(), 8);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(list[i], At(i - 1));
  list.InsertAt(1, At(5));
  EXPECT_EQ(list[1], At(5));
  EXPECT_EQ(list[2], At(0));
  EXPECT_EQ(list.Size(), 6);

  // Emptied by itself: the former size, and a later insertion at 1 works.
  EXPECT_EQ(list.Remove(list), 6);
  EXPECT_EQ(list.Size(), 0);
  list.InsertAt(1, At(7));
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], At(7));
}

TEST(KyrNavigatorListsTest, InsertBeyondTheEnds_EndsTheProcess) {
  KyrNavigatorPseudoVertex* array[2] = {At(0), At(1)};
  KyrListPtrKyrNavigatorPseudoVertex list(array, 2);
  EXPECT_DEATH(list.InsertAt(0, At(2)), "AssertionFailed:iPos >= 1 && iPos <= _Size\\+1");
  EXPECT_DEATH(list.InsertAt(4, At(2)), "AssertionFailed:iPos >= 1 && iPos <= _Size\\+1");
}

}  // namespace

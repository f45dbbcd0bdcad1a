// Sets carrying one integer per element, and the bucket arrays that group them by integer.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "KyrHashTableWithIntAssoc.h"
#include "KyrIntegerBucketArray.h"
#include "KyrSubdInternalError.h"

namespace {

// Only the addresses of these integers serve as elements; their values are not read.
int slots[16];

TEST(KyrHashTableWithIntAssoc, Insert_NewElementKeepsItsIntegerPresentOneKeepsTheFirst) {
  KyrHashTableWithIntAssoc table;
  bool isNew = false;
  EXPECT_EQ(table.Insert(&slots[0], 7, &isNew), 0);
  EXPECT_TRUE(isNew);
  EXPECT_EQ(table.Insert(&slots[1], -3, &isNew), 1);
  EXPECT_TRUE(isNew);
  // Inserting a present element answers its existing position and drops the 99, so the lookup
  // below still gives 7.
  EXPECT_EQ(table.Insert(&slots[0], 99, &isNew), 0);
  EXPECT_FALSE(isNew);
  int32_t integer = 12345;
  EXPECT_EQ(table.LocateItem(&slots[0], &integer), 0);
  EXPECT_EQ(integer, 7);
  integer = 12345;
  // A miss must leave the output untouched, so the marker value is put back before the call to
  // tell "not written" from the 7 of the earlier hit.
  EXPECT_LT(table.LocateItem(&slots[2], &integer), 0);
  EXPECT_EQ(integer, 12345);
  EXPECT_EQ(table.Insert(nullptr, 1, &isNew), -1);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(table.Size(), 2);
}

TEST(KyrHashTableWithIntAssoc, Remove_EveryOtherElementKeepsItsInteger) {
  KyrHashTableWithIntAssoc table;
  for (int i = 0; i < 6; ++i) table.Insert(&slots[i], 10 * i);
  EXPECT_EQ(table.Remove(&slots[0]), 1);
  EXPECT_EQ(table.Remove(&slots[3]), 1);
  EXPECT_EQ(table.Remove(&slots[3]), 0);
  // Removal may move elements to other positions, so only a non-negative index is required here.
  // What must hold is the pairing: slots[4] still answers 40 after slots[0] and slots[3] are gone.
  for (int i : {1, 2, 4, 5}) {
    int32_t integer = -1;
    EXPECT_GE(table.LocateItem(&slots[i], &integer), 0) << i;
    EXPECT_EQ(integer, 10 * i) << i;
  }
  // An element removed and inserted again takes its new integer.
  bool isNew = false;
  table.Insert(&slots[3], 77, &isNew);
  EXPECT_TRUE(isNew);
  int32_t integer = 0;
  table.LocateItem(&slots[3], &integer);
  EXPECT_EQ(integer, 77);
  EXPECT_EQ(table.GetIntegerAt(table.Size() - 1), 77);
  // Size() is one past the last position; reading there answers 0, which a caller cannot tell from
  // a stored 0.
  EXPECT_EQ(table.GetIntegerAt(table.Size()), 0);
}

TEST(KyrHashTableWithIntAssoc, Growth_ManyElementsKeepPositionsAndIntegers) {
  std::vector<int> many(5000);
  KyrHashTableWithIntAssoc table(2);
  // Asking for size 2 and inserting 5000 elements makes the table grow on the way. Each insertion
  // must still answer the next position, with integers running from -2500 to 2499.
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(table.Insert(&many[i], i - 2500), i);
  // The step of 499 samples eleven positions, from 0 to 4990.
  for (int i = 0; i < 5000; i += 499) {
    int32_t integer = 0;
    EXPECT_EQ(table.LocateItem(&many[i], &integer), i);
    EXPECT_EQ(integer, i - 2500);
  }
  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  bool isNew = false;
  // After RemoveAll the element must count as new and take 5; a leftover entry would answer its
  // former integer, -2500.
  table.Insert(&many[0], 5, &isNew);
  int32_t integer = 0;
  table.LocateItem(&many[0], &integer);
  EXPECT_EQ(integer, 5);
}

TEST(KyrHashTableWithIntAssoc, IntegerRange_SmallestAndLargestEmptyLeavesOutputs) {
  KyrHashTableWithIntAssoc table;
  int32_t low = 111;
  int32_t high = 222;
  KyrHashTableWithIntAssoc::GetIntegerRange(table, low, high);
  EXPECT_EQ(low, 111);
  EXPECT_EQ(high, 222);
  // The offset of 2 keeps the index non-negative: -2 goes to slots[0] and 9 to slots[11]. The
  // second 4 meets slots[6] again and adds nothing.
  for (int v : {4, -2, 9, 4}) table.Insert(&slots[v + 2], v);
  KyrHashTableWithIntAssoc::GetIntegerRange(table, low, high);
  EXPECT_EQ(low, -2);
  EXPECT_EQ(high, 9);
}

// Runs `call` and answers the code of the engine internal error it throws (0 when none).
template <class F>
unsigned InternalErrorCodeOf(F call) {
  // Only the engine's internal error is turned into a code; an exception of another type leaves
  // this helper.
  try {
    call();
  } catch (const KyrSubdInternalError& error) {
    return error.GetId();
  }
  return 0;
}

TEST(KyrIntegerBucketArray, Range_EmptyRangeAndIntegersOutsideAreInternalErrors) {
  EXPECT_EQ(InternalErrorCodeOf([] { delete KyrIntegerBucketArray::Create(5, 4); }), 0x2000du);
  // The full 32-bit range holds 2^32 integers, more than an int32_t can count, and is refused with
  // the same code as the inverted range 5 to 4.
  EXPECT_EQ(InternalErrorCodeOf([] { delete KyrIntegerBucketArray::Create(INT32_MIN, INT32_MAX); }),
            0x2000du);
  std::unique_ptr<KyrIntegerBucketArray> array(KyrIntegerBucketArray::Create(5, 7));
  EXPECT_EQ(InternalErrorCodeOf([&] { array->Add(8, &slots[0]); }), 0x2000du);
  EXPECT_EQ(InternalErrorCodeOf([&] { array->Add(4, &slots[0]); }), 0x2000du);
  EXPECT_EQ(InternalErrorCodeOf([&] { array->Add(7, &slots[0]); }), 0u);
  // Reading is more lenient than adding: Get answers null for 8 and 4, which lie outside the
  // range, and also for 5, which lies inside it but has no element. A null therefore does not tell
  // the two cases apart.
  EXPECT_EQ(array->Get(8), nullptr);
  EXPECT_EQ(array->Get(4), nullptr);
  EXPECT_EQ(array->Get(5), nullptr);
  ASSERT_NE(array->Get(7), nullptr);
}

TEST(KyrIntegerBucketArray, Add_SlotsKeepElementOrderUsedIntegersInOrderOfFirstUse) {
  std::unique_ptr<KyrIntegerBucketArray> array(KyrIntegerBucketArray::Create(-1, 3));
  // The integer 2 is added first, so it is used integer 1 although -1 is smaller. These positions
  // count from 1, as do those of the bucket lists.
  array->Add(2, &slots[0]);
  array->Add(-1, &slots[1]);
  array->Add(2, &slots[2]);
  // A bucket is a list and not a set: slots[0] is kept a second time under 2, giving three
  // entries.
  array->Add(2, &slots[0]);
  ASSERT_EQ(array->GetNbUsedIntegers(), 2);
  EXPECT_EQ(array->GetUsedInteger(1), 2);
  EXPECT_EQ(array->GetUsedInteger(2), -1);
  const KyrListPtrOf<void>* two = array->Get(2);
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->Size(), 3);
  EXPECT_EQ((*two)[1], &slots[0]);
  EXPECT_EQ((*two)[2], &slots[2]);
  EXPECT_EQ((*two)[3], &slots[0]);
  EXPECT_EQ(array->Get(0), nullptr);
}

TEST(KyrIntegerBucketArray, FromIntAssoc_RangeOfTheTableAndEveryElementUnderItsInteger) {
  KyrHashTableWithIntAssoc table;
  table.Insert(&slots[0], 12);
  table.Insert(&slots[1], 10);
  table.Insert(&slots[2], 12);
  // The bounds come from the integers in the table, here 10 and 12. The 11 between them is within
  // the range but unused, so its bucket is null.
  std::unique_ptr<KyrIntegerBucketArray> array(KyrIntegerBucketArray::CreateFromIntAssoc(table));
  EXPECT_EQ(array->GetMinimum(), 10);
  EXPECT_EQ(array->GetMaximum(), 12);
  ASSERT_EQ(array->GetNbUsedIntegers(), 2);
  EXPECT_EQ(array->GetUsedInteger(1), 12);
  EXPECT_EQ(array->GetUsedInteger(2), 10);
  ASSERT_EQ(array->Get(12)->Size(), 2);
  EXPECT_EQ((*array->Get(12))[2], &slots[2]);
  EXPECT_EQ(array->Get(11), nullptr);

  KyrHashTableWithIntAssoc empty;
  // A table without elements has no smallest or largest integer, so the array falls back to the
  // range 0 to 0 with nothing used, instead of throwing as an inverted range does.
  std::unique_ptr<KyrIntegerBucketArray> none(KyrIntegerBucketArray::CreateFromIntAssoc(empty));
  EXPECT_EQ(none->GetNbUsedIntegers(), 0);
  EXPECT_EQ(none->GetMinimum(), 0);
  EXPECT_EQ(none->GetMaximum(), 0);
}

// Googletest runs suites whose name ends in DeathTest before the others, so the suffix matters.
TEST(KyrIntegerBucketArrayDeathTest, UsedInteger_OutsideTheUsedOnesIsFatal) {
  std::unique_ptr<KyrIntegerBucketArray> array(KyrIntegerBucketArray::Create(0, 1));
  // One used integer makes 1 the only valid position, so asking for 2 is the first request past
  // the end.
  array->Add(1, &slots[0]);
  EXPECT_DEATH(array->GetUsedInteger(2), "AssertionFailed:iPos > 0 && iPos <= _Size");
}

}  // namespace

// The open-addressing table of integer lists: its moduli, its growth and its lists.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrHashTableWithIntListAssoc.h"
#include "KyrOrxnull.h"

namespace {

// Copies a list into a vector so that it can be compared as a whole. List positions count from 1,
// hence the inclusive upper bound.
std::vector<short> Values(const KyrListValShort& list) {
  std::vector<short> values;
  for (int i = 1; i <= list.Size(); ++i) values.push_back(list[i]);
  return values;
}

KyrListValShort ListOf(const std::vector<short>& values) {
  KyrListValShort list;
  for (short v : values) list.Append(v);
  return list;
}

// The expected result is written in the rows as the number found plus the margin: for 24 it is 29
// + 4 = 33.
struct ModulusRow {
  int x;
  int upToNice;
};

TEST(KyrHashTableWithIntListAssoc, UpToNiceModulo_SmallestNumberFreeOfSmallPrimesPlusMargin) {
  // 23 is prime; 24 to 28 have a small factor; 29 is prime; 289 = 17 * 17; 361 = 19 * 19 and
  // 362 = 2 * 181, so 367 (prime) follows 363 = 3 * 121 ... 366; 529 = 23 * 23 is free of them.
  const std::vector<ModulusRow> rows{{-5, 0 + 4},    {0, 0 + 4},     {1, 1 + 4},    {2, 2 + 4},
                                     {4, 5 + 4},     {24, 29 + 4},   {64, 67 + 4},  {128, 131 + 4},
                                     {289, 293 + 4}, {361, 367 + 4}, {529, 529 + 4}};
  for (const ModulusRow& row : rows) {
    EXPECT_EQ(KyrHashTableWithIntListAssoc::UpToNiceModulo(row.x), row.upToNice) << row.x;
  }
}

// The expected moduli match the first number free of small primes from twice the capacity, without
// the margin of 4: 2 * 32 = 64 leads to 67, and 2 * 100 = 200 leads to 211.
struct SizeRow {
  int size;
  int capacity;
  int modulus;
};

TEST(KyrHashTableWithIntListAssoc, Construction_CapacityAtLeast32AndModulusOfTheSize) {
  const std::vector<SizeRow> rows{{-3, 32, 67}, {0, 32, 67},  {10, 32, 67},
                                  {31, 32, 67}, {32, 32, 67}, {100, 100, 211}};
  for (const SizeRow& row : rows) {
    KyrHashTableWithIntListAssoc table(row.size);
    EXPECT_EQ(table.GetCapacity(), row.capacity) << row.size;
    EXPECT_EQ(table.GetModulus(), row.modulus) << row.size;
    EXPECT_EQ(table.Size(), 0) << row.size;
  }
}

TEST(KyrHashTableWithIntListAssoc, Construction_SizeWithBit30GoesToTheNullReportAndIsSmall) {
  // The report count is shared between tests, so it is cleared before the construction to make the
  // 1 below exact, and again at the end to leave nothing behind.
  KyrOrxnullHooks::Reset();
  KyrHashTableWithIntListAssoc table(1 << 30);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(table.GetCapacity(), 32);
  EXPECT_EQ(table.GetModulus(), 67);
  KyrOrxnullHooks::Reset();
}

TEST(KyrHashTableWithIntListAssoc, Growth_The31stInsertionDoublesAndEveryListSurvives) {
  // Elements 32 bytes apart hash 4 slots apart: no two of the first 67 share a slot, so only the
  // size decides when the table grows.
  std::vector<int64_t> storage(4 * 200);
  std::vector<int64_t*> elements;
  // The elements are addresses inside storage, which is not resized afterwards, so they stay valid
  // for the whole test.
  for (int i = 0; i < 200; ++i) elements.push_back(&storage[4 * i]);
  KyrHashTableWithIntListAssoc table(10);
  for (int i = 0; i < 30; ++i) table.Insert(elements[i], static_cast<short>(i));
  EXPECT_EQ(table.GetCapacity(), 32);
  EXPECT_EQ(table.GetModulus(), 67);
  // Thirty elements still fit the capacity of 32; this one doubles it to 64, and the modulus
  // follows from 2 * 64 = 128 to 131.
  table.Insert(elements[30], static_cast<short>(30));
  EXPECT_EQ(table.GetCapacity(), 64);
  EXPECT_EQ(table.GetModulus(), 131);
  for (int i = 31; i < 200; ++i) table.Insert(elements[i], static_cast<short>(i));
  ASSERT_EQ(table.Size(), 200);
  EXPECT_GT(table.GetCapacity(), table.Size());
  // Growth must not renumber anything: element i stays at position i, with its own single value in
  // its list.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(table.LocateItem(elements[i]), i) << i;
    EXPECT_EQ(table.GetItem(i), elements[i]) << i;
    EXPECT_EQ(Values(table.GetAssoc(i)), std::vector<short>{static_cast<short>(i)}) << i;
  }
}

TEST(KyrHashTableWithIntListAssoc, Lists_AppendedPerElementInInsertionOrder) {
  int a = 0;
  int b = 0;
  KyrHashTableWithIntListAssoc table;
  // The two overloads answer differently. The one taking a single value gives -1 for a new element
  // and 0 for a present one, while the one taking a list gives 0 in both cases, as the calls for b
  // show.
  EXPECT_EQ(table.Insert(&a, short{3}), -1);
  EXPECT_EQ(table.Insert(&a, short{5}), 0);
  EXPECT_EQ(table.Insert(&b, ListOf({1, 2})), 0);
  EXPECT_EQ(table.Insert(&b, ListOf({2})), 0);
  // An empty list appends nothing, so b keeps 1, 2, 2; the repeated 2 stays because lists are not
  // deduplicated.
  EXPECT_EQ(table.Insert(&b, ListOf({})), 0);
  EXPECT_EQ(Values(table.GetAssoc(&a)), (std::vector<short>{3, 5}));
  EXPECT_EQ(Values(table.GetAssoc(&b)), (std::vector<short>{1, 2, 2}));
  // The 9 shows that a hit replaces the content of the output list instead of appending to it.
  KyrListValShort out = ListOf({9});
  EXPECT_EQ(table.LocateItem(&b, out), 1);
  EXPECT_EQ(Values(out), (std::vector<short>{1, 2, 2}));
  EXPECT_EQ(table.Size(), 2);
}

TEST(KyrHashTableWithIntListAssoc, Absent_NegativeIndexEmptyListsNullsAndNullReports) {
  int a = 0;
  int absent = 0;
  KyrHashTableWithIntListAssoc table;
  table.Insert(&a, short{1});
  KyrListValShort out = ListOf({9});
  EXPECT_EQ(table.LocateItem(&absent), -1);
  EXPECT_EQ(table.LocateItem(&absent, out), -1);
  EXPECT_EQ(Values(out), std::vector<short>{9});
  EXPECT_EQ(table.LocateItem(nullptr), -1);
  EXPECT_TRUE(Values(table.GetAssoc(&absent)).empty());
  // Positions of elements count from 0, so with one element 1 is already past the end.
  EXPECT_EQ(table.GetItem(1), nullptr);
  EXPECT_EQ(table.GetItem(-1), nullptr);

  // Clearing here leaves the lookups above out of the count. The four reports expected below come
  // from the two list reads at bad positions and the two insertions of a null element, which also
  // leave the size at 1.
  KyrOrxnullHooks::Reset();
  EXPECT_TRUE(Values(table.GetAssoc(1)).empty());
  EXPECT_TRUE(Values(table.GetAssoc(-1)).empty());
  EXPECT_EQ(table.Insert(nullptr, ListOf({1})), 0);
  EXPECT_EQ(table.Insert(nullptr, short{1}), -1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  EXPECT_EQ(table.Size(), 1);
  KyrOrxnullHooks::Reset();
}

}  // namespace

// Sort records: the comparison of their keys within the relative tolerance, and the sort of a
// list of records by it.

#include <gtest/gtest.h>

#include "KyrGetDefaultTolerance.h"
#include "KyrListTypes.h"
#include "KyrOrxOutput.h"
#include "KyrTolerance.h"
#include "KyrToSort.h"

namespace {

TEST(KyrToSortTest, Compare2Values_KeysWithinTheRelativeTolerance) {
  const double e = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  struct Row {
    const char* name;
    double a1, a2, b1, b2;
    int expected;
  };
  const Row rows[] = {
      {"FirstDecides", 2.0, 0.0, 1.0, 5.0, 1},
      {"FirstBelow", 1.0, 9.0, 2.0, 0.0, -1},
      {"FirstEqualSecondDecides", 1.0, 2.0, 1.0 + e / 2, 1.0, 1},
      {"SecondBelow", 1.0, 1.0, 1.0, 2.0, -1},
      {"EqualWithinTolerance", 100.0, -3.0, 100.0 + 50 * e, -3.0 - e, 0},
      {"BeyondTolerance", 100.0, 0.0, 100.0 + 200 * e, 0.0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrToSort a(row.a1, row.a2, 1, 2);
    KyrToSort b(row.b1, row.b2, 3, 4);
    EXPECT_EQ(KyrToSort::Compare2Values(&a, &b), row.expected);
    EXPECT_EQ(KyrToSort::Compare2Values(&b, &a), -row.expected);
  }
  // Keys of different lengths, empty keys and null records compare as equal.
  KyrRawColldouble three;
  three.Append(5.0);
  three.Append(5.0);
  three.Append(5.0);
  KyrRawCollint indices;
  KyrToSort longer(three, indices);
  KyrToSort shorter(1.0, 1.0, 0, 0);
  KyrToSort empty{KyrRawColldouble(), KyrRawCollint()};
  EXPECT_EQ(KyrToSort::Compare2Values(&longer, &shorter), 0);
  EXPECT_EQ(KyrToSort::Compare2Values(&empty, &empty), 0);
  EXPECT_EQ(KyrToSort::Compare2Values(nullptr, &shorter), 0);
}

TEST(KyrToSortTest, QuickSort_IncreasingKeysCarryTheirIndices) {
  KyrToSort a(3.0, 1.0, 30, 0);
  KyrToSort b(1.0, 5.0, 15, 0);
  KyrToSort c(1.0, 2.0, 12, 0);
  KyrToSort d(-4.0, 0.0, -40, 0);
  KyrListPtrKyrToSort list;
  for (KyrToSort* record : {&a, &b, &c, &d}) list.Append(record);
  list.QuickSort(&KyrToSort::Compare2Values);
  ASSERT_EQ(list.Size(), 4);
  EXPECT_EQ(list[1]->GetIndex(1), -40);
  EXPECT_EQ(list[2]->GetIndex(1), 12);
  EXPECT_EQ(list[3]->GetIndex(1), 15);
  EXPECT_EQ(list[4]->GetIndex(1), 30);
  EXPECT_EQ(list[3]->GetValue(2), 5.0);

  KyrToSort copy(a);
  copy = c;
  EXPECT_EQ(copy.GetIndex(1), 12);
  KyrOrxOutput out;
  c.Dump(out);
  EXPECT_EQ(out.GetText().substr(0, 10), "KyrToSort[");
  EXPECT_NE(out.GetText().find("12 0 ]\n"), std::string::npos) << out.GetText();
}

}  // namespace

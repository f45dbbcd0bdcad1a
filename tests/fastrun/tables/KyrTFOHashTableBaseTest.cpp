/*
 * Checks a pointer set against others of its kind and through its copy, move and conversion. Sets
 * are built from ranks into a shared array, in the order given, so positions can be predicted. The
 * comparisons are driven by a table of rows, each giving two rank lists and the three expected
 * answers.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrTFOHashTableBase.h"

namespace {

int slots[8];

KyrTFOHashTableBase SetOf(const std::vector<int>& ranks) {
  KyrTFOHashTableBase set;
  for (int r : ranks) set.Insert(&slots[r]);
  return set;
}

struct ComparisonRow {
  const char* name;
  std::vector<int> mine;
  std::vector<int> other;
  bool contains;
  bool intersected;
  bool same;
};

// Googletest finds this overload by argument type and prints the row's name on a failure instead
// of its raw bytes.
void PrintTo(const ComparisonRow& row, std::ostream* os) { *os << row.name; }

class KyrTFOHashTableBaseComparison : public ::testing::TestWithParam<ComparisonRow> {};

TEST_P(KyrTFOHashTableBaseComparison, Comparisons_AnswerAsTheRowSays) {
  const ComparisonRow& row = GetParam();
  const KyrTFOHashTableBase mine = SetOf(row.mine);
  const KyrTFOHashTableBase other = SetOf(row.other);
  // The question is directed: it asks whether mine holds all of other, so {1, 2, 3} contains {3,
  // 1} but {1, 2} does not contain {1, 2, 3}.
  EXPECT_EQ(mine.Contains(other), row.contains);
  EXPECT_EQ(mine.IsIntersected(other), row.intersected);
  EXPECT_EQ(mine.IsSameAs(other), row.same);
}

// Empty sets need care: Contains answers false for an empty other, unlike the mathematical subset,
// while two empty sets are the same. Row names become test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTFOHashTableBaseComparison,
    ::testing::Values(ComparisonRow{"BothEmpty", {}, {}, false, false, true},
                      ComparisonRow{"OtherEmpty", {1, 2}, {}, false, false, false},
                      ComparisonRow{"MineEmpty", {}, {1}, false, false, false},
                      ComparisonRow{"Subset", {1, 2, 3}, {3, 1}, true, true, false},
                      ComparisonRow{"SameInAnotherOrder", {1, 2, 3}, {3, 2, 1}, true, true, true},
                      ComparisonRow{"Superset", {1, 2}, {1, 2, 3}, false, true, false},
                      ComparisonRow{"Overlap", {1, 2, 4}, {2, 5, 6}, false, true, false},
                      ComparisonRow{"Disjoint", {1, 2}, {3, 4}, false, false, false},
                      ComparisonRow{"SameSizeOneDiffers", {1, 2}, {1, 3}, false, true, false}),
    [](const ::testing::TestParamInfo<ComparisonRow>& info) { return info.param.name; });

TEST(KyrTFOHashTableBase, CopyAndMove_CopyIsIndependentMoveEmptiesTheSource) {
  KyrTFOHashTableBase source = SetOf({3, 1, 2});
  KyrTFOHashTableBase copy(source);
  copy.Remove(&slots[1]);
  EXPECT_EQ(source.Size(), 3);
  // The move hands over the elements in their order 3, 1, 2. The removal from the copy above must
  // not show here, so slots[1] is still counted.
  KyrTFOHashTableBase moved(std::move(source));
  EXPECT_EQ(source.Size(), 0);  // NOLINT(bugprone-use-after-move): the move empties it.
  EXPECT_EQ(source.Locate(&slots[3]), nullptr);
  ASSERT_EQ(moved.Size(), 3);
  EXPECT_EQ(moved.Get(0), &slots[3]);
  EXPECT_EQ(moved.Get(2), &slots[2]);
  EXPECT_EQ(source.Insert(&slots[3]), 1);  // the emptied source is usable again
}

TEST(KyrTFOHashTableBase, ConvertTo_AppendsInPositionOrderWithoutDuplicates) {
  const KyrTFOHashTableBase set = SetOf({4, 0, 2});
  KyrAdaptiveHashTable target;
  target.Insert(&slots[2]);
  // The target already holds 2, so from 4, 0, 2 only 4 and 0 are appended, giving 2, 4, 0.
  set.ConvertTo(target);
  ASSERT_EQ(target.Size(), 3);
  EXPECT_EQ(target.Get(0), &slots[2]);
  EXPECT_EQ(target.Get(1), &slots[4]);
  EXPECT_EQ(target.Get(2), &slots[0]);
}

}  // namespace

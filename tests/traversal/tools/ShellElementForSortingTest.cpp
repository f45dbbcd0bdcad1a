// Shells ordered by the numbers of their edges in a shared numbering.

#include <gtest/gtest.h>

#include <vector>

#include "KyrGeoFactory.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrMathPoint.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "ShellElementForSorting.h"

namespace {

// Two boxes side by side, each one shell; the numbering gives the edges of the first box
// `first` and `more` and those of the second `second`.
class ShellElementForSortingTest : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep left_{factory_};
  KyrTestBrep right_{factory_};
  KyrTestBrep::Solid a_ = left_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  KyrTestBrep::Solid b_ = right_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrHashTableWithIntAssoc numbers_;
};

// The shell with the smaller first number comes first; equal first numbers are decided by the
// next one in which they differ; edges not numbered count as 0 and are passed over.
TEST_F(ShellElementForSortingTest, OrderedByTheFirstDifferingNumber) {
  KyrVqEdge* a1 = left_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* a2 = left_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrVqEdge* b1 = right_.Edge(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 0, 0));
  KyrVqEdge* b2 = right_.Edge(KyrMathPoint(3, 0, 0), KyrMathPoint(3, 1, 0));
  numbers_.Insert(a1, 3);
  numbers_.Insert(b1, 5);
  const ShellElementForSorting a(a_.shells[0], &numbers_);
  const ShellElementForSorting b(b_.shells[0], &numbers_);
  EXPECT_EQ(a.NextNumberAbove(0), 3);
  EXPECT_EQ(a.NextNumberAbove(3), numbers_.Size() + 100);
  EXPECT_EQ(ShellElementForSorting::Compare(a, b), 1);
  EXPECT_EQ(ShellElementForSorting::Compare(b, a), -1);
  // Both start at 3; then 4 against 7.
  numbers_.Remove(b1);
  numbers_.Insert(b1, 3);
  numbers_.Insert(a2, 4);
  numbers_.Insert(b2, 7);
  EXPECT_EQ(ShellElementForSorting::Compare(a, b), 1);
  EXPECT_EQ(ShellElementForSorting::Compare(b, a), -1);
}

// Numbers that run out together cannot order the shells; a missing shell or table fails.
TEST_F(ShellElementForSortingTest, UndecidedAndMissingParts) {
  const ShellElementForSorting a(a_.shells[0], &numbers_);
  const ShellElementForSorting b(b_.shells[0], &numbers_);
  EXPECT_THROW(ShellElementForSorting::Compare(a, b), KyrSubdInternalError);
  const ShellElementForSorting noShell(nullptr, &numbers_);
  const ShellElementForSorting noTable(a_.shells[0], nullptr);
  EXPECT_THROW(noShell.NextNumberAbove(0), KyrSubdInternalError);
  EXPECT_THROW(noTable.NextNumberAbove(0), KyrSubdInternalError);
}

}  // namespace

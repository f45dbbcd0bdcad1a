/*
 * Builds one small cell tree per test and checks its depths, its traversal order, the additions it
 * refuses and its removals. Cells are looked up by address, and the removal test depends on its
 * order, each step working on what the previous one left.
 */
#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrtfoTree.h"

namespace {

// Cells are only keys here: distinct addresses stand for distinct cells.
class KyrtfoTreeTest : public ::testing::Test {
 protected:
  // Valid for i from 0 to 7, the length of storage_; the cells are never constructed, so they must
  // not be dereferenced.
  KyrCell* Cell(int i) { return reinterpret_cast<KyrCell*>(&storage_[i]); }
  // root 0 -> (1 -> (3, 4), 2)
  void Build(KyrtfoCellTree& tree) {
    // A father has to be in the tree before its children, so these calls run from the top down.
    ASSERT_EQ(tree.AddRoot(Cell(0)), 1);
    ASSERT_EQ(tree.AddNode(Cell(0), Cell(1)), 1);
    ASSERT_EQ(tree.AddNode(Cell(0), Cell(2)), 1);
    ASSERT_EQ(tree.AddNode(Cell(1), Cell(3)), 1);
    ASSERT_EQ(tree.AddNode(Cell(1), Cell(4)), 1);
  }
  long storage_[8] = {};
};

TEST_F(KyrtfoTreeTest, NodesKnowTheirDepthAndSubtrees) {
  KyrtfoCellTree tree;
  Build(tree);
  EXPECT_EQ(tree.Size(), 5);
  EXPECT_EQ(tree.GetCellNode(Cell(0))->GetDepth(), 0);
  EXPECT_EQ(tree.GetCellNode(Cell(2))->GetDepth(), 1);
  EXPECT_EQ(tree.GetCellNode(Cell(4))->GetDepth(), 2);
  EXPECT_TRUE(tree.GetCellNode(Cell(0))->IsRoot());
  EXPECT_FALSE(tree.GetCellNode(Cell(3))->IsRoot());

  // Each child's subtree first, then the node.
  KyrCellHashTable all;
  tree.GetAllCells(all);
  ASSERT_EQ(all.Size(), 5);
  const int order[] = {3, 4, 1, 2, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(all.Get(i), Cell(order[i])) << i;
  KyrCellHashTable below;
  tree.GetCellsFrom(Cell(1), below);
  // Cell 1 itself counts along with 3 and 4.
  EXPECT_EQ(below.Size(), 3);
  KyrCellHashTable none;
  tree.GetCellsFrom(Cell(7), none);
  EXPECT_EQ(none.Size(), 0);
}

TEST_F(KyrtfoTreeTest, AddingRefusesKnownCellsNullsAndStrangers) {
  KyrtfoCellTree tree;
  Build(tree);
  EXPECT_EQ(tree.AddNode(Cell(2), Cell(1)), 0);
  EXPECT_EQ(tree.AddRoot(Cell(3)), 0);
  EXPECT_EQ(tree.AddRoot(nullptr), 0);
  EXPECT_EQ(tree.AddNode(Cell(7), Cell(5)), 0);  // father without node
  KyrtfoCellTree other(Cell(6));
  EXPECT_EQ(tree.AddNode(other.GetCellNode(Cell(6)), Cell(5)), 0);
  EXPECT_EQ(tree.Size(), 5);
  // Had the refused AddNode moved cell 1 under cell 2, its depth would now be 2.
  EXPECT_EQ(tree.GetCellNode(Cell(1))->GetDepth(), 1);
}

TEST_F(KyrtfoTreeTest, RemovalRespectsProtection) {
  KyrtfoCellTree tree;
  Build(tree);
  // With 1 as second argument a protected node is refused with -1; with 0 the same node is
  // removed, as below.
  EXPECT_EQ(tree.RemoveNode(Cell(0), 1, nullptr), -1);  // a root is protected
  EXPECT_EQ(tree.SetAsProtected(tree.GetCellNode(Cell(1))), 1);
  EXPECT_EQ(tree.RemoveNode(Cell(1), 1, nullptr), -1);
  EXPECT_EQ(tree.Size(), 5);

  KyrCellHashTable removed;
  // The count covers the whole subtree, 1, 3 and 4, leaving cells 0 and 2.
  EXPECT_EQ(tree.RemoveNode(Cell(1), 0, &removed), 3);
  EXPECT_EQ(removed.Size(), 3);
  EXPECT_FALSE(tree.Owns(Cell(3)));
  EXPECT_EQ(tree.Size(), 2);

  // Emptied so that the next size counts only the second removal.
  removed.RemoveAll();
  EXPECT_EQ(tree.RemoveNode(Cell(0), 0, &removed), 2);
  EXPECT_EQ(removed.Size(), 2);
  EXPECT_EQ(tree.Size(), 0);
  // An unknown cell gives 0, not the -1 of a protected one.
  EXPECT_EQ(tree.RemoveNode(Cell(0), 0, nullptr), 0);
}

}  // namespace

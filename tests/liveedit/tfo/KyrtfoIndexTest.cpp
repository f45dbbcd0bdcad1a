// The position index of listed objects and the table of graph nodes.

#include <gtest/gtest.h>

#include "KyrTopOpInError.h"
#include "KyrtfoGraphNodeHashTable.h"
#include "KyrtfoIndex.h"

namespace {

// Checks position lookup and the merging of node tables using made-up pointers that the tests
// compare but never dereference, so no real cells, manifolds or nodes have to be built.
template <class T>
T* Fake(int i) {
  // Fake(1) is 0x1010 and Fake(2) is 0x1020: distinct, never null for the small numbers used here,
  // and 16 bytes apart.
  return reinterpret_cast<T*>(static_cast<uintptr_t>(0x1000 + 16 * i));
}

TEST(KyrtfoIndexTest, FirstPositionOfEachListedObject) {
  KyrListPtrKyrCell cells;
  cells.Append(Fake<KyrCell>(1));
  // The null still takes up position 2, which is why cell 2 is found at 3.
  cells.Append(nullptr);
  cells.Append(Fake<KyrCell>(2));
  cells.Append(Fake<KyrCell>(1));
  KyrtfoIndex index(cells);
  EXPECT_EQ(index.Locate(Fake<KyrCell>(1)), 1) << "listed twice: the first position";
  EXPECT_EQ(index.Locate(Fake<KyrCell>(2)), 3);
  EXPECT_EQ(index.Locate(Fake<KyrCell>(3)), 0);
  EXPECT_EQ(index.Locate(nullptr), 0);

  KyrListPtrKyrCellManifold manifolds;
  manifolds.Append(Fake<KyrCellManifold>(4));
  KyrtfoIndex byManifold(manifolds);
  EXPECT_EQ(byManifold.Locate(Fake<KyrCellManifold>(4)), 1);
  // Once emptied, the index throws on a lookup instead of answering 0.
  byManifold.Init();
  EXPECT_THROW(byManifold.Locate(Fake<KyrCellManifold>(4)), KyrTopOpInError);
}

TEST(KyrtfoGraphNodeHashTableTest, InsertOfATable_InPositionOrder) {
  KyrtfoGraphNodeHashTable giving, taking;
  giving.Insert(Fake<KyrtfoGraphNode>(2));
  giving.Insert(Fake<KyrtfoGraphNode>(1));
  taking.Insert(Fake<KyrtfoGraphNode>(1));
  // Node 1 is in both tables and is added once: 1 + 2 - 1 = 2 entries.
  taking.Insert(&giving);
  ASSERT_EQ(taking.Size(), 2);
  EXPECT_EQ(taking.Get(0), Fake<KyrtfoGraphNode>(1));
  EXPECT_EQ(taking.Get(1), Fake<KyrtfoGraphNode>(2));
  EXPECT_EQ(taking.Get(2), nullptr);
  taking.Insert(static_cast<const KyrtfoGraphNodeHashTable*>(nullptr));
  KyrtfoGraphNodeHashTable empty;
  taking.Insert(&empty);
  EXPECT_EQ(taking.Size(), 2);
  KyrtfoGraphNodeHashTable copy(taking);
  EXPECT_EQ(copy.Get(1), Fake<KyrtfoGraphNode>(2));
}

}  // namespace

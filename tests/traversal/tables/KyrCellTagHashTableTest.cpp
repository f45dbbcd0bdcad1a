// The cell tag table: one entry per cell (two interfaces on one cell are one entry), position
// order kept across removals, and exactly one reference held on every stored cell.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellTagHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxTie.h"
#include "KyrTestBrep.h"
#include "KyrVqVertex.h"

namespace {

class KyrCellTagHashTableTest : public ::testing::Test {
 protected:
  // `count` vertices of the fixture, as cells.
  std::vector<KyrCell*> Cells(int count) {
    std::vector<KyrCell*> cells;
    for (int i = 0; i < count; ++i) {
      KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(i, 0, 0));
      cells.push_back(static_cast<KyrCell*>(vertex->GetInterface()));
    }
    return cells;
  }
  static unsigned long Refs(const KyrCell* cell) { return cell->GetImpl(1)->GetRefCount(); }
  static std::vector<unsigned long> Refs(const std::vector<KyrCell*>& cells) {
    std::vector<unsigned long> refs;
    for (const KyrCell* cell : cells) refs.push_back(Refs(cell));
    return refs;
  }
  static std::vector<unsigned long> Plus(std::vector<unsigned long> refs, int delta) {
    for (unsigned long& r : refs) r += delta;
    return refs;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrCellTagHashTableTest, InsertTwice_OneEntryOneReference) {
  KyrCell* cell = Cells(1)[0];
  const unsigned long before = Refs(cell);
  {
    KyrCellTagHashTable table;
    EXPECT_EQ(table.Insert(cell), 1);
    EXPECT_EQ(table.Insert(cell), 0);
    EXPECT_EQ(table.Size(), 1);
    EXPECT_EQ(Refs(cell), before + 1);
    EXPECT_EQ(table.Insert(nullptr), 0);
    EXPECT_EQ(table.Size(), 1);
  }
  EXPECT_EQ(Refs(cell), before);
}

TEST_F(KyrCellTagHashTableTest, SecondInterfaceOnSameCell_SameEntry) {
  KyrCell* cell = Cells(1)[0];
  KyrOrxTie<KyrCell> other(cell->GetImpl(1));
  ASSERT_NE(static_cast<KyrCell*>(&other), cell);
  const unsigned long before = Refs(cell);
  KyrCellTagHashTable table;
  EXPECT_EQ(table.Insert(cell), 1);
  EXPECT_EQ(table.Insert(&other), 0);
  EXPECT_EQ(table.Locate(&other), cell);
  EXPECT_EQ(table.KeyLocate(&other), 0);
  EXPECT_EQ(Refs(cell), before + 1);
  // Removing through the other interface removes the entry and its reference.
  EXPECT_EQ(table.Remove(&other), &other);
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(table.Locate(cell), nullptr);
  EXPECT_EQ(Refs(cell), before);
}

TEST_F(KyrCellTagHashTableTest, RemoveAndReinsert_PositionOrderKept) {
  std::vector<KyrCell*> cells = Cells(4);
  const std::vector<unsigned long> before = Refs(cells);
  KyrCellTagHashTable table;
  for (KyrCell* cell : cells) table.Insert(cell);
  EXPECT_EQ(table.Remove(cells[1]), cells[1]);
  EXPECT_EQ(Refs(cells[1]), before[1]);
  // Absent: nothing removed, nothing released.
  EXPECT_EQ(table.Remove(cells[1]), nullptr);
  EXPECT_EQ(Refs(cells[1]), before[1]);
  EXPECT_EQ(table.Remove(nullptr), nullptr);
  ASSERT_EQ(table.Size(), 3);
  EXPECT_EQ(table.Get(0), cells[0]);
  EXPECT_EQ(table.Get(1), cells[2]);
  EXPECT_EQ(table.Get(2), cells[3]);
  EXPECT_EQ(table.KeyLocate(cells[3]), 2);
  EXPECT_EQ(table.KeyLocate(cells[1]), -1);
  EXPECT_EQ(table.Insert(cells[1]), 1);
  EXPECT_EQ(table.Get(3), cells[1]);
  EXPECT_EQ(Refs(cells), Plus(before, 1));
  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(Refs(cells), before);
}

// Built from a plain table of 0, 1 or 40 cells, or from none: the same cells in the same order,
// one reference each, all released with the table.
TEST_F(KyrCellTagHashTableTest, FromSource_SameCellsOneReferenceEach) {
  std::vector<KyrCell*> cells = Cells(40);
  for (int count : {-1, 0, 1, 40}) {
    SCOPED_TRACE(count);
    KyrCellHashTable source;
    for (int i = 0; i < count; ++i) source.Insert(cells[i]);
    const std::vector<unsigned long> before = Refs(cells);
    {
      KyrCellTagHashTable table(count < 0 ? nullptr : &source);
      ASSERT_EQ(table.Size(), count < 0 ? 0 : count);
      for (int i = 0; i < table.Size(); ++i) EXPECT_EQ(table.Get(i), cells[i]);
      for (int i = 0; i < 40; ++i) EXPECT_EQ(Refs(cells[i]), before[i] + (i < count ? 1 : 0));
    }
    EXPECT_EQ(Refs(cells), before);
  }
}

// A source holding two interfaces on one cell gives one entry and costs one reference; inserting
// a table skips the cells already present.
TEST_F(KyrCellTagHashTableTest, InsertTable_DuplicatesCostNoReference) {
  std::vector<KyrCell*> cells = Cells(3);
  KyrOrxTie<KyrCell> other(cells[0]->GetImpl(1));
  KyrCellHashTable source;
  source.Insert(cells[0]);
  source.Insert(&other);
  source.Insert(cells[1]);
  const std::vector<unsigned long> before = Refs(cells);
  KyrCellTagHashTable table(&source);
  EXPECT_EQ(table.Size(), 2);
  KyrCellHashTable more;
  more.Insert(cells[1]);
  more.Insert(cells[2]);
  table.Insert(more);
  ASSERT_EQ(table.Size(), 3);
  EXPECT_EQ(table.Get(2), cells[2]);
  EXPECT_EQ(Refs(cells), Plus(before, 1));
}

}  // namespace

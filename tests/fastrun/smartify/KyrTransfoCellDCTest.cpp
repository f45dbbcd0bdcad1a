// Cells grouped by transformation: handles in the order they first appear, one drawer each,
// null cells and null transformations linking nothing, copies owning drawers of their own.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrMathTransformation.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxnull.h"
#include "KyrTransfoCellDC.h"

namespace {

// Cells are only keys here: distinct addresses stand for distinct cells.
KyrCell* CellAt(int i) { return reinterpret_cast<KyrCell*>(0x1000 + 0x10 * i); }

TEST(KyrTransfoCellDCTest, Insert_OneHandlePerTransformationInFirstOrder_EachCellOnce) {
  KyrMathTransformation t1, t2;
  KyrTransfoCellDC collector;
  collector.Insert(&t2, CellAt(1));
  collector.Insert(&t1, CellAt(2));
  collector.Insert(&t2, CellAt(1));
  collector.Insert(&t2, CellAt(3));
  ASSERT_EQ(collector.Size(), 2);
  EXPECT_EQ(collector.GetItem(0), &t2);
  EXPECT_EQ(collector.GetItem(1), &t1);
  EXPECT_EQ(collector.GetItem(2), nullptr);
  EXPECT_EQ(collector.GetItem(-1), nullptr);
  ASSERT_NE(collector.GetDrawer(&t2), nullptr);
  EXPECT_EQ(collector.GetDrawer(&t2)->Size(), 2);
  EXPECT_EQ(collector.GetDrawer(&t1)->Size(), 1);
}

TEST(KyrTransfoCellDCTest, NullArguments_LinkNothing_CreateDrawerMakesAHandle) {
  KyrOrxnullHooks::Reset();
  KyrMathTransformation t1, t2;
  KyrTransfoCellDC collector;
  collector.Insert(&t1, nullptr);
  EXPECT_EQ(collector.Size(), 0);
  EXPECT_EQ(collector.Contains(&t1), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  collector.Insert(nullptr, CellAt(1));
  EXPECT_EQ(collector.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  collector.Insert(&t2, CellAt(1));
  collector.CreateDrawer(&t1, 7);
  EXPECT_EQ(collector.Contains(&t1), 1);
  EXPECT_EQ(collector.GetItem(1), &t1);
  EXPECT_EQ(collector.GetDrawer(&t1)->Size(), 0);
}

TEST(KyrTransfoCellDCTest, CopyAndAssignment_HoldTheSameCellsInDrawersOfTheirOwn) {
  KyrMathTransformation t1, t2;
  auto* source = new KyrTransfoCellDC();
  source->Insert(&t1, CellAt(1));
  source->Insert(&t2, CellAt(2));
  KyrTransfoCellDC copy(*source);
  KyrTransfoCellDC assigned;
  assigned.Insert(&t2, CellAt(9));
  assigned = *source;
  delete source;  // each copy keeps drawers of its own
  for (const KyrTransfoCellDC* c : {&copy, &assigned}) {
    ASSERT_EQ(c->Size(), 2);
    EXPECT_EQ(c->GetItem(0), &t1);
    EXPECT_EQ(c->GetItem(1), &t2);
    ASSERT_NE(c->GetDrawer(&t2), nullptr);
    EXPECT_EQ(c->GetDrawer(&t2)->Size(), 1);
    EXPECT_NE(c->GetDrawer(&t2)->Locate(CellAt(2)), nullptr);
  }
}

}  // namespace

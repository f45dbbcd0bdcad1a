// The table of the confusions the fast run keeps out of the intersection: records keyed by the
// ordered pair of faces, made once per pair, removed and cleared with their lists.

#include <gtest/gtest.h>

#include "KyrFace.h"
#include "KyrListTypes.h"
#include "fastrun/pad/KyrPADTestBodies.h"
#include "RecoverableConfusionForFastRun.h"

namespace {

class RecoverableConfusionTableTest : public ::testing::Test {
 protected:
  KyrPADTestBodies bodies_;
  KyrFace* a_ = static_cast<KyrFace*>(bodies_.Face(0));
  KyrFace* b_ = static_cast<KyrFace*>(bodies_.Face(1));
  KyrFace* c_ = static_cast<KyrFace*>(bodies_.Face(2));
  KyrAdaptiveHashTableOfRecoverableConfusionForFastRun table_;
};

// A pair gets one record: asking again for it answers null and leaves the first record; the
// reversed pair is another key.
TEST_F(RecoverableConfusionTableTest, Create_MakesOneRecordPerOrderedPair) {
  RecoverableConfusionForFastRun* first = CreateRecoverableConfusion(&table_, a_, b_);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->appearedFace, a_);
  EXPECT_EQ(first->persistentFace, b_);
  EXPECT_EQ(first->oldResultFace, nullptr);
  EXPECT_EQ(first->regeneratedFaces, nullptr);

  EXPECT_EQ(CreateRecoverableConfusion(&table_, a_, b_), nullptr);
  EXPECT_EQ(table_.Size(), 1);
  EXPECT_EQ(table_.Locate(a_, b_), first);

  RecoverableConfusionForFastRun* reversed = CreateRecoverableConfusion(&table_, b_, a_);
  ASSERT_NE(reversed, nullptr);
  EXPECT_NE(reversed, first);
  EXPECT_EQ(table_.Size(), 2);
  EXPECT_EQ(CreateRecoverableConfusion(nullptr, a_, b_), nullptr);
}

// Removal takes out the record of its pair only and answers whether there was one; the others
// keep their order.
TEST_F(RecoverableConfusionTableTest, Remove_TakesOutThatPairOnly) {
  CreateRecoverableConfusion(&table_, a_, b_);
  RecoverableConfusionForFastRun* second = CreateRecoverableConfusion(&table_, a_, c_);
  RecoverableConfusionForFastRun* third = CreateRecoverableConfusion(&table_, c_, b_);
  second->linkedPersistentFaces = new KyrListPtrKyrFace();
  second->linkedPersistentFaces->Append(b_);

  struct Row {
    KyrFace* first;
    KyrFace* second;
    int removed;
    int sizeAfter;
  } rows[] = {
      {b_, a_, 0, 3},  // the reversed pair was never made
      {a_, b_, 1, 2},
      {a_, b_, 0, 2},  // already gone
      {a_, c_, 1, 1},  // its list goes with it
  };
  for (const Row& row : rows) {
    EXPECT_EQ(RemoveRecoverableConfusion(&table_, row.first, row.second), row.removed);
    EXPECT_EQ(table_.Size(), row.sizeAfter);
  }
  EXPECT_EQ(table_.Get(0), third);
  EXPECT_EQ(table_.Locate(a_, c_), nullptr);
  EXPECT_EQ(RemoveRecoverableConfusion(nullptr, c_, b_), 0);
}

// Clearing empties the table, which then takes the same pairs again; deleting a filled table
// frees it with its records (checked by the address sanitizer).
TEST_F(RecoverableConfusionTableTest, ClearAndDelete_FreeEveryRecord) {
  CreateRecoverableConfusion(&table_, a_, b_)->regeneratedFaces = new KyrListPtrKyrFace();
  CreateRecoverableConfusion(&table_, b_, c_);
  ClearRecoverableConfusions(&table_);
  EXPECT_EQ(table_.Size(), 0);
  EXPECT_EQ(table_.Locate(a_, b_), nullptr);
  EXPECT_NE(CreateRecoverableConfusion(&table_, a_, b_), nullptr);
  ClearRecoverableConfusions(nullptr);

  auto* owned = new KyrAdaptiveHashTableOfRecoverableConfusionForFastRun(4);
  CreateRecoverableConfusion(owned, a_, c_)->persistentEdges = new KyrListPtrOf<KyrVqEdge>();
  DeleteRecoverableConfusionTable(owned);
  DeleteRecoverableConfusionTable(nullptr);
}

}  // namespace

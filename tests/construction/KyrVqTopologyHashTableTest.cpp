// The tag-keyed table of topology objects: identity of entries, order, null, pool.

#include <gtest/gtest.h>

#include <memory>

#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqTopologyHashTable.h"

namespace {

// Each test gets its own fixture object, so the tag set on faces_[0] and faces_[1] in one test is
// not seen by the next.
class KyrVqTopologyHashTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (KyrVqTopology*& face : faces_) {
      face = KyrTestModel::Make(factory_, &KyrVqFace::CreationOrx);
      ASSERT_NE(face, nullptr);
    }
    edge_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx);
    ASSERT_NE(edge_, nullptr);
  }

  KyrGeoFactory factory_;
  KyrVqTopology* faces_[3] = {};
  KyrVqTopology* edge_ = nullptr;
};

// Objects that share a persistent tag are still distinct entries; the same object twice is one.
TEST_F(KyrVqTopologyHashTableTest, SameTagDifferentObjects_AreDistinctEntriesInInsertionOrder) {
  // Both faces now hash to 7, so they collide in the table and only the comparison of the objects
  // themselves can keep them apart.
  faces_[0]->SetPersistentTag(7);
  faces_[1]->SetPersistentTag(7);
  KyrVqTopologyHashTable table(20);
  // faces_[1] goes in before faces_[0], so the Get calls below can tell insertion order from the
  // order of the array.
  EXPECT_EQ(table.Insert(faces_[1]), 1);
  EXPECT_EQ(table.Insert(edge_), 1);
  EXPECT_EQ(table.Insert(faces_[0]), 1);
  EXPECT_EQ(table.Insert(faces_[2]), 1);
  EXPECT_EQ(table.Insert(faces_[0]), 0);
  EXPECT_EQ(table.Insert(edge_), 0);
  ASSERT_EQ(table.Size(), 4);
  EXPECT_EQ(table.Get(0), faces_[1]);
  EXPECT_EQ(table.Get(1), edge_);
  EXPECT_EQ(table.Get(2), faces_[0]);
  EXPECT_EQ(table.Get(3), faces_[2]);
  EXPECT_EQ(KyrVqTopologyHashTable::Hash(faces_[0]), KyrVqTopologyHashTable::Hash(faces_[1]));
  EXPECT_EQ(KyrVqTopologyHashTable::Hash(faces_[0]), 7u);
  EXPECT_FALSE(KyrVqTopologyHashTable::IsSameEntry(faces_[0], faces_[1]));
  EXPECT_TRUE(KyrVqTopologyHashTable::IsSameEntry(faces_[2], faces_[2]));
}

TEST_F(KyrVqTopologyHashTableTest, NullObject_IsReportedAndGivesZero) {
  KyrVqTopologyHashTable table(0);
  // The counter is not reset here, so the test compares with its value before the call: reports
  // left by earlier tests do not matter.
  const long reports = KyrOrxnullHooks::Count();
  EXPECT_EQ(table.Insert(nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1);
  EXPECT_EQ(table.Size(), 0);
  EXPECT_EQ(KyrVqTopologyHashTable::Hash(nullptr), 0u);
}

TEST_F(KyrVqTopologyHashTableTest, Instances_ComeFromTheirTemporaryPool) {
  // The live count is kept per class name, so it too is compared with a starting value.
  const long live = KyrOrxPoolStats::Live("KyrVqTopologyHashTable");
  auto table = std::make_unique<KyrVqTopologyHashTable>(20);
  table->Insert(faces_[0]);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqTopologyHashTable"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrVqTopologyHashTable"), kyrorxPoolTEMP);
  table.reset();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrVqTopologyHashTable"), live);
  // faces_[1] was made the same way but never inserted; equal counts show that neither the
  // insertion nor the destruction of the table changed that of faces_[0].
  EXPECT_EQ(faces_[0]->GetRefCount(), faces_[1]->GetRefCount());  // no reference taken
}

}  // namespace

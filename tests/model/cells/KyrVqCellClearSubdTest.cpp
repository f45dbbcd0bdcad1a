// The end of an engine run on a cell: ClearSubd empties the cell's list of engine occurrences,
// deletes those that do not belong to a persistent structure and keeps the others unlisted.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdVertex.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

class KyrVqVertexClearSubdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    vertex_ = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    ASSERT_NE(vertex_, nullptr);
    baseRefs_ = vertex_->GetRefCount();
  }

  KyrSubdVertex* Linked() {
    auto* occurrence = new KyrSubdVertex();
    vertex_->LinkOccurence(occurrence);
    return occurrence;
  }

  KyrGeoFactory factory_;
  KyrVqVertex* vertex_ = nullptr;
  unsigned long baseRefs_ = 0;
};

TEST_F(KyrVqVertexClearSubdTest, BoundingVertexOfAnEdge_StaysAliveUnlistedOthersAreDeleted) {
  Linked();
  auto* bounding = new KyrSubdBoundingVertex();
  auto* edge = new KyrSubdEdge();
  edge->LinkStart(bounding);
  vertex_->LinkOccurence(bounding);
  Linked();
  ASSERT_EQ(vertex_->GetSubdVerticesCount(), 3);
  ASSERT_EQ(vertex_->GetRefCount(), baseRefs_ + 3);

  vertex_->ClearSubd();

  EXPECT_EQ(vertex_->GetSubdVerticesCount(), 0);
  EXPECT_FALSE(bounding->IsContainedInClassOccurences());
  EXPECT_EQ(bounding->GetVqVertex(), vertex_);
  // The two deleted occurrences gave their class reference back; the bounding vertex keeps its.
  EXPECT_EQ(vertex_->GetRefCount(), baseRefs_ + 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  bounding->SetClass(nullptr);
  bounding->SetEdge(nullptr);
  edge->SetStart(nullptr);
  KyrSubdOccurence* occurrence = bounding;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  occurrence = edge;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

TEST_F(KyrVqVertexClearSubdTest, RemovingTheVertex_ClearsItsOccurrencesFirst) {
  Linked();
  Linked();
  vertex_->Clear();
  EXPECT_EQ(vertex_->GetSubdVerticesCount(), 0);
  EXPECT_EQ(vertex_->GetRefCount(), baseRefs_);
}

class KyrVqEdgeClearSubdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    edge_ = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
    ASSERT_NE(edge_, nullptr);
  }

  KyrSubdEdge* Linked() {
    auto* occurrence = new KyrSubdEdge();
    edge_->LinkOccurence(occurrence);
    return occurrence;
  }

  KyrGeoFactory factory_;
  KyrVqEdge* edge_ = nullptr;
};

TEST_F(KyrVqEdgeClearSubdTest, ConfusedPairAndPlainEdges_AreAllDeletedAndUnlisted) {
  KyrSubdEdge* first = Linked();
  Linked();
  KyrSubdEdge* second = Linked();
  first->SetConfusedEdge(second);
  second->SetConfusedEdge(first);
  ASSERT_EQ(edge_->GetOccurences().GetCount(), 3);

  edge_->ClearSubd();

  EXPECT_EQ(edge_->GetOccurences().GetCount(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The partner of a confused pair may stand outside the edge's list (an edge curve of a loop,
// which its loop clears later): it forgets the deleted occurrence, or its own isolation would
// read it.
TEST_F(KyrVqEdgeClearSubdTest, ConfusedPartnerOutsideTheList_ForgetsTheDeletedOccurrence) {
  KyrSubdEdge* listed = Linked();
  auto* outside = new KyrSubdEdge();
  outside->SetClass(edge_);
  listed->SetConfusedEdge(outside);
  outside->SetConfusedEdge(listed);
  ASSERT_EQ(edge_->GetOccurences().GetCount(), 1);

  edge_->ClearSubd();

  EXPECT_EQ(edge_->GetOccurences().GetCount(), 0);
  EXPECT_EQ(outside->GetConfusedEdge(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  KyrSubdOccurence* occurrence = outside;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

TEST_F(KyrVqEdgeClearSubdTest, RemovingTheEdge_ClearsItsOccurrencesFirst) {
  Linked();
  edge_->Clear();
  EXPECT_EQ(edge_->GetOccurences().GetCount(), 0);
}

}  // namespace

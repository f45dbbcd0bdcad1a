// The newer rule of the edge-curve search from a vertex alone at a corner of the open cube: the
// vertex stands on the edge E1 at the corner (1, 1, 0) of the face z = 0, and the edge of the
// face y = 1 that leaves the corner upwards carries the limit of a projection of the vertex's
// model vertex. At the corner the two are coupled: the record holds the vertex, the vertex made
// for it on E1's twin E2, the bounding edge, and the vertices standing for both on it. A limit
// away from the corner couples nothing.

#include "KyrSubdIVSplitOnEdgesCornerFixture.h"

TEST_F(KyrSubdIVSplitOnEdgesCornerTest, AtTheCornerTheLimitIsCoupledAndTheVertexForWIsMadeOnE2) {
  Project(0.0);
  KyrSubdEdgeCurveComputation* record = nullptr;
  ASSERT_EQ(Search(record), KyrSubdBooleanTrue);
  ASSERT_NE(record, nullptr);
  KyrSubdIntersectionVertex* limit = confused_->GetExtremityLimit(-1);
  KyrSubdOccurence* other = record->GetOtherInput(vertex_);
  KyrSubdIntersectionVertex* w = other ? other->CastToIntersectionVertex() : nullptr;
  ASSERT_NE(w, nullptr);
  KyrSubdVertex* forW = record->GetResultFor(w);
  ASSERT_NE(forW, nullptr);
  made_ = {w, forW};
  EXPECT_NE(w, vertex_);
  EXPECT_EQ(w->GetCarrier(), e2_);
  EXPECT_LT(PointOf(w).DistanceTo(kCorner), 1e-9);
  EXPECT_EQ(record->GetResultFor(vertex_), limit);
  EXPECT_EQ(record->GetHolderFor(vertex_), bounding_);
  EXPECT_EQ(record->GetHolderFor(w), bounding_);
  EXPECT_NE(forW, limit);
  EXPECT_EQ(forW->CastToIntersectionVertex()->GetCarrier(), bounding_);
  EXPECT_LT(PointOf(forW).DistanceTo(kCorner), 1e-9);
  EXPECT_EQ(record->GetComputedEdgeCurve(), nullptr);
  delete record;
}

TEST_F(KyrSubdIVSplitOnEdgesCornerTest, ALimitAwayFromTheCornerCouplesNothing) {
  Project(0.5);
  KyrSubdEdgeCurveComputation* record = nullptr;
  EXPECT_EQ(Search(record), KyrSubdBooleanFalse);
  EXPECT_EQ(record, nullptr);
}

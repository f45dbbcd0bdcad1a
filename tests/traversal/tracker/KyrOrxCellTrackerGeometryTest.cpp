// Candidates narrowed by shared geometry where the geometry is not one curve per edge: an edge
// on a curve that merges several, and a vertex whose point is no macro point.

#include <gtest/gtest.h>

#include "KyrCartesianPoint.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrOrxCellTrackerTestBodies.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestEdges.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"

namespace {

using P = KyrMathPoint;
using Cells = KyrListPtrKyrCell;

constexpr auto& List = KyrOrxCellTrackerTestBodies::List;
constexpr auto& Itf = KyrOrxCellTrackerTestBodies::Itf;

class KyrOrxCellTrackerGeometryTest : public KyrOrxCellTrackerFixture {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The tracked edge lies on an edge curve that merges two lines along the same place, L1 and L2;
// of two candidates between the same vertices, the one on an edge curve of L2 matches through
// the merged curve's leaves, the one on a line of its own does not. Both the filter and the
// older matching keep it.
TEST_F(KyrOrxCellTrackerGeometryTest, EdgeOnAMergedCurve_MatchesACandidateOnOneOfItsLeaves) {
  const P a(0, 0, 0), b(1, 0, 0);
  KyrLine* first = factory_.CreateLine(a, b);
  KyrLine* second = factory_.CreateLine(a, b);
  KyrVqEdge* tracked = KyrTestEdgeOn(brep_, factory_, first);
  auto* merged = static_cast<KyrEdgeCurve*>(tracked->GetGeometry(nullptr));
  ASSERT_TRUE(merged->AddCurve(second));
  ASSERT_EQ(merged->GetNumberOfCurves(), 2);
  KyrCell* onLeaf = Itf(KyrTestEdgeOn(brep_, factory_, second));
  KyrCell* apart = Itf(KyrTestLooseEdge(brep_, factory_, a, b));
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  Cells candidates = List({apart, onLeaf});
  EXPECT_TRUE(tracker.FilterEquivalentCellsByUsingGeometry(Itf(tracked), candidates));
  EXPECT_EQ(candidates, List({onLeaf}));
  Cells pair = List({apart, onLeaf});
  Cells matches;
  tracker.MatchingByUsingGeometry(Itf(tracked), pair, matches);
  EXPECT_EQ(matches, List({onLeaf}));
  // Asked from the candidate on the leaf, the merged curve is found the other way round.
  Cells back = List({apart, Itf(tracked)});
  EXPECT_TRUE(tracker.FilterEquivalentCellsByUsingGeometry(onLeaf, back));
  EXPECT_EQ(back, List({Itf(tracked)}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A vertex whose point is a plain cartesian point lies on no edge curve: edge candidates do not
// match it and the list stays as it was; the vertex on the same point object matches among
// vertices. The older matching compares a vertex with vertices only: edges give it no match,
// even those whose curves its macro point lies on.
TEST_F(KyrOrxCellTrackerGeometryTest, VertexOfAPlainPoint_NoEdgeMatches) {
  const P a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  KyrCell* ab = Itf(brep_.Edge(a, b));
  KyrCell* ac = Itf(brep_.Edge(a, c));
  KyrVqVertex* plain = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(a);
  plain->SetPoint(point, 1);
  KyrVqVertex* twin = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
  twin->SetPoint(point, 1);
  // The model reports a vertex given a point that is no macro point, and keeps the point.
  ASSERT_EQ(plain->GetPoint(), point);
  KyrOrxnullHooks::Reset();
  KyrOrxCellTrackerImp tracker(bodies_.Configuration());
  Cells edges = List({ab, ac});
  EXPECT_FALSE(tracker.FilterEquivalentCellsByUsingGeometry(Itf(plain), edges));
  EXPECT_EQ(edges, List({ab, ac}));
  Cells vertices = List({Itf(brep_.Vertex(a)), Itf(twin)});
  EXPECT_TRUE(tracker.FilterEquivalentCellsByUsingGeometry(Itf(plain), vertices));
  EXPECT_EQ(vertices, List({Itf(twin)}));
  Cells matches = List({ab});
  Cells fromCorner = List({ab, ac});
  tracker.MatchingByUsingGeometry(Itf(brep_.Vertex(a)), fromCorner, matches);
  EXPECT_EQ(matches.Size(), 0);
  EXPECT_EQ(fromCorner, List({ab, ac}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

}  // namespace

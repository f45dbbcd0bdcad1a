// The vertex's point re-synchronised on an edge of three faces (a fin on an edge of the closed
// cube): the three occurrences of the vertex on the edge make three pairs, and one pair that
// agrees where another disagrees is refused as an internal error, the point left as it was.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexSimplifyFixture.h"

namespace {

class VertexSimplifyThreeUses : public KyrVqVertexSimplifyFixture {};

// The edge y = z = 0 of the closed cube gets a third face, a fin in the plane z = 0 on the side
// y < 0. The start vertex's point is rebuilt with its parameter on the second use's p-curve
// replaced by a p-line ten resolutions off that runs a hundred times as fast: the first and
// second uses disagree on one side only, the first and third agree.
TEST_F(VertexSimplifyThreeUses, OnePairAgreesAnotherDisagrees_InternalError) {
  const double r = GetFactoryResolution();
  brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, -1, 0),
                 {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  ASSERT_EQ(edge->GetSubdEdgesCount(), 3);
  KyrVqVertex* vertex = nullptr;
  KyrVqVertex* other = nullptr;
  edge->GetVerticesImpl(&vertex, &other);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrPointOnEdgeCurve* atStart = edge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* atEnd = edge->GetEndPointOnEdgeCurve();
  ASSERT_TRUE(vertex && curve && atStart && atEnd);

  const std::vector<KyrSubdBoundingVertex*> uses = UsesOf(edge, vertex);
  ASSERT_EQ(uses.size(), 3u);
  KyrPCurve* pcurves[3] = {uses[0]->GetEdge()->RetrievePCurve(),
                           uses[1]->GetEdge()->RetrievePCurve(),
                           uses[2]->GetEdge()->RetrievePCurve()};

  // The fast p-line of the second use and its place in the edge curve.
  KyrPLine* fast = nullptr;
  ASSERT_NO_FATAL_FAILURE(AddFastPLine(edge, uses[1], fast));

  KyrCrvParam onFirst, onThird;
  ASSERT_TRUE(atStart->GetParam(pcurves[0], onFirst));
  ASSERT_TRUE(atStart->GetParam(pcurves[2], onThird));
  KyrCurve* curves[3] = {pcurves[0], fast, pcurves[2]};
  KyrCrvParam params[3] = {onFirst, KyrCrvParam(10 * r), onThird};
  KyrPointOnEdgeCurve* given = factory_.CreatePointOnEdgeCurve(3, curves, params, curve);
  ASSERT_NE(given, nullptr);
  GiveStartPoint(edge, vertex, given);
  auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
  for (KyrSubdBoundingVertex* use : uses) ASSERT_EQ(use->RetrievePOEC(), given);
  const int points = macro->GetNumberOfPoints();

  unsigned error = 0;
  try {
    vertex->Simplify(edge);
  } catch (const KyrSubdInternalError& e) {
    error = e.GetId();
  }
  EXPECT_EQ(error, 0x2000du);
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), given);
  for (KyrSubdBoundingVertex* use : uses) EXPECT_EQ(use->RetrievePOEC(), given);
  EXPECT_EQ(macro->GetNumberOfPoints(), points);
}

}  // namespace

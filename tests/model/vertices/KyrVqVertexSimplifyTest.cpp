// The vertex's point re-synchronised on one edge after its curves changed: a point whose
// parameters on the edge's two p-curves answer each other from one side only is rebuilt from
// the parameters that agree; a point whose parameters agree stays.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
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

struct Drift {
  const char* name;
  // The parameter of the vertex's point on the fast p-curve, in resolutions.
  double onFast;
  bool rebuilt;
};
void PrintTo(const Drift& d, std::ostream* os) { *os << d.name; }

class VertexSimplify : public KyrVqVertexSimplifyFixture,
                       public ::testing::WithParamInterface<Drift> {};

// An edge of the closed cube whose start vertex rests, on its two face uses, on the p-line of
// one face and on a p-line of the other face that runs a hundred times as fast along the first
// hundredth of the edge. A parameter on the fast curve that is off by a few resolutions moves
// the point by a fraction of one: the slow side finds it in place, the fast side does not.
TEST_P(VertexSimplify, PointOnTwoPCurves_RebuiltOnlyWhenOneSideDisagrees) {
  const Drift& d = GetParam();
  const double r = GetFactoryResolution();
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
  auto* edge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(1));
  ASSERT_NE(edge, nullptr);
  KyrVqVertex* vertex = nullptr;
  KyrVqVertex* other = nullptr;
  edge->GetVerticesImpl(&vertex, &other);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrPointOnEdgeCurve* atStart = edge->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* atEnd = edge->GetEndPointOnEdgeCurve();
  ASSERT_TRUE(vertex && curve && atStart && atEnd);

  const std::vector<KyrSubdBoundingVertex*> uses = UsesOf(edge, vertex);
  ASSERT_EQ(uses.size(), 2u);
  KyrPCurve* slow = uses[0]->GetEdge()->RetrievePCurve();
  KyrPCurve* pj = uses[1]->GetEdge()->RetrievePCurve();
  ASSERT_NE(slow, pj);

  // The fast p-line and its place in the edge curve.
  KyrPLine* fast = nullptr;
  ASSERT_NO_FATAL_FAILURE(AddFastPLine(edge, uses[1], fast));

  // The vertex's point on the edge, as the case gives it.
  KyrCrvParam onSlow;
  ASSERT_TRUE(atStart->GetParam(slow, onSlow));
  KyrCurve* curves[2] = {slow, fast};
  KyrCrvParam params[2] = {onSlow, KyrCrvParam(d.onFast * r)};
  KyrPointOnEdgeCurve* given = factory_.CreatePointOnEdgeCurve(2, curves, params, curve);
  ASSERT_NE(given, nullptr);
  GiveStartPoint(edge, vertex, given);
  auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
  for (KyrSubdBoundingVertex* use : uses) ASSERT_EQ(use->RetrievePOEC(), given);

  vertex->Simplify(edge);

  KyrPointOnEdgeCurve* now = edge->GetStartPointOnEdgeCurve();
  for (KyrSubdBoundingVertex* use : uses) EXPECT_EQ(use->RetrievePOEC(), now);
  if (!d.rebuilt) {
    EXPECT_EQ(now, given);
    return;
  }
  ASSERT_NE(now, given);
  KyrCrvParam kept;
  ASSERT_TRUE(now->GetParam(slow, kept));
  EXPECT_EQ(kept.GetParam(), onSlow.GetParam());
  ASSERT_TRUE(now->GetParam(fast, kept));
  EXPECT_NEAR(kept.GetParam(), 0.0, 1e-15);
  bool holdsNew = false;
  bool holdsGiven = false;
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
    holdsNew = holdsNew || macro->GetPoint(i) == now;
    holdsGiven = holdsGiven || macro->GetPoint(i) == given;
  }
  EXPECT_TRUE(holdsNew);
  EXPECT_FALSE(holdsGiven);
}

INSTANTIATE_TEST_SUITE_P(Cases, VertexSimplify,
                         ::testing::Values(Drift{"ParametersAgree", 0.0, false},
                                           Drift{"FastSideOffByTenResolutions", 10.0, true}),
                         [](const ::testing::TestParamInfo<Drift>& info) {
                           return std::string(info.param.name);
                         });

// A vertex with a single occurrence on the edge (the edge of a lone square) has no pair to
// compare: its point on the edge stays as it is.
TEST_F(VertexSimplify, SingleOccurrenceOnTheEdge_NothingChanges) {
  KyrVqFace* lone = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(lone)[0];
  auto* edge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(1));
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->GetSubdEdgesCount(), 1);
  KyrVqVertex* vertex = nullptr;
  KyrVqVertex* other = nullptr;
  edge->GetVerticesImpl(&vertex, &other);
  ASSERT_NE(vertex, nullptr);
  KyrPointOnEdgeCurve* before = edge->GetStartPointOnEdgeCurve();
  KyrPoint* point = vertex->GetPoint();
  const int points = static_cast<KyrMacroPoint*>(point)->GetNumberOfPoints();
  vertex->Simplify(edge);
  EXPECT_EQ(edge->GetStartPointOnEdgeCurve(), before);
  EXPECT_EQ(vertex->GetPoint(), point);
  EXPECT_EQ(static_cast<KyrMacroPoint*>(point)->GetNumberOfPoints(), points);
}

}  // namespace

// The length of an edge, only as precise as a threshold needs.

#include <gtest/gtest.h>

#include <cmath>

#include "DataCheckerTopologicalUtilities.h"
#include "KyrCell.h"
#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

KyrEdge* EdgeOf(KyrVqEdge* edge) { return dynamic_cast<KyrEdge*>(edge->GetInterface()); }

// A straight edge of length L: above the threshold the end-point distance answers; at or below
// it the two-segment estimate (also L on a line) answers while above the threshold; the curve's
// lengths answer the rest. On a line every estimate is the exact length.
TEST(DataCheckerTopologicalUtilitiesTest, StraightEdgeAgainstThresholds) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(3, 4, 12));
  struct Case {
    KyrMathPoint from, to;
    double threshold;
    double length;
  };
  for (const Case& c : {Case{{0, 0, 0}, {3, 0, 0}, 1.0, 3.0}, Case{{0, 0, 0}, {3, 0, 0}, 3.0, 3.0},
                        Case{{0, 0, 0}, {3, 0, 0}, 10.0, 3.0}, Case{{0, 0, 0}, {0, 4, 0}, 0.0, 4.0},
                        Case{{0, 0, 0}, {0, 0, 12}, 12.5, 12.0}}) {
    const double length = DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(
        EdgeOf(brep.Edge(c.from, c.to)), c.threshold);
    EXPECT_NEAR(length, c.length, 1e-9) << c.threshold;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge on the half of the unit circle from angle 0 to `end`, in `brep`'s body.
KyrEdge* ArcEdge(KyrGeoFactory& factory, KyrTestBrep& brep, double end) {
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(circle);
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  edge->SetCurve(curve, 1);
  KyrVqVertex* start = brep.Vertex(curve->EvalPoint(KyrCrvParam(0)));
  KyrVqVertex* stop = brep.Vertex(curve->EvalPoint(KyrCrvParam(end)));
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(stop, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(end), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(stop->GetPoint())->AddPoint(p1);
  return EdgeOf(edge);
}

// A half circle of radius 1 (ends 2 apart, length pi): the end-point distance above the
// threshold, else the two-segment estimate through the middle (2 sqrt 2), else the rough length
// (the chords of eight pieces) when it exceeds the threshold by more than 5 %, else the precise
// length. A closed circle answers twice the distance to its middle point.
TEST(DataCheckerTopologicalUtilitiesTest, ArcAgainstThresholds) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const double pi = std::acos(-1.0);
  KyrEdge* half = ArcEdge(factory, brep, pi);
  const double rough = 16.0 * std::sin(pi / 16.0);
  struct Case {
    double threshold;
    double length;
  };
  for (const Case& c : {Case{1.0, 2.0}, Case{2.5, 2.0 * std::sqrt(2.0)}, Case{2.9, rough},
                        Case{3.0, pi}, Case{4.0, pi}}) {
    EXPECT_NEAR(DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(half, c.threshold),
                c.length, 1e-6)
        << c.threshold;
  }
  KyrEdge* closed = ArcEdge(factory, brep, 2.0 * pi);
  EXPECT_NEAR(DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(closed, 1.0), 4.0,
              1e-9);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(DataCheckerTopologicalUtilitiesTest, NullEdgeHasNoLength) {
  EXPECT_EQ(DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(nullptr, 1.0), -1.0);
}

// Both vertices at the parameter 0 of the unit circle, the end vertex standing at (0, 3, 0):
// the distance between the end points answers, whatever the threshold, without the curve.
TEST(DataCheckerTopologicalUtilitiesTest, EqualParametersAnswerTheEndPointDistance) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrCircle* circle = factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrEdgeCurve* curve = factory.CreateEdgeCurve(circle);
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  edge->SetCurve(curve, 1);
  KyrVqVertex* start = brep.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* stop = brep.Vertex(KyrMathPoint(0, 3, 0));
  edge->SetStartVertex(start, 1);
  edge->SetEndVertex(stop, 1);
  KyrPointOnEdgeCurve* p0 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
  KyrPointOnEdgeCurve* p1 = factory.CreatePointOnEdgeCurve(circle, KyrCrvParam(0), curve);
  edge->SetVerticesPointsOnEdgeCurve(p0, p1);
  static_cast<KyrMacroPoint*>(start->GetPoint())->AddPoint(p0);
  static_cast<KyrMacroPoint*>(stop->GetPoint())
      ->AddPoint(factory.CreateCartesianPoint(KyrMathPoint(0, 3, 0)));
  for (double threshold : {1.0, 5.0, 100.0}) {
    EXPECT_NEAR(
        DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(EdgeOf(edge), threshold),
        std::sqrt(10.0), 1e-9)
        << threshold;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An edge without its end vertex, or without a curve, has no length.
TEST(DataCheckerTopologicalUtilitiesTest, MissingVertexOrCurveHasNoLength) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* noEnd = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  noEnd->SetCurve(factory.CreateEdgeCurve(
                      factory.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0)),
                  1);
  noEnd->SetStartVertex(brep.Vertex(KyrMathPoint(1, 0, 0)), 1);
  KyrVqEdge* noCurve = KyrOrxTopologyImpl::GetImplementVqEdge(brep.Body()->CreateEdge());
  noCurve->SetStartVertex(brep.Vertex(KyrMathPoint(1, 0, 0)), 1);
  noCurve->SetEndVertex(brep.Vertex(KyrMathPoint(0, 1, 0)), 1);
  for (KyrVqEdge* edge : {noEnd, noCurve}) {
    EXPECT_EQ(DataCheckerTopologicalUtilities::CalculateTopologicalEdgeLength(EdgeOf(edge), 1.0),
              -1.0);
  }
}

}  // namespace

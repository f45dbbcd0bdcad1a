// The concatenation of arcs of one circle that lie both on a cylinder (a p-line along its
// parallel) and on a plane (a p-circle): the arc they become must hold a p-curve on each of the
// two surfaces, since the faces on either side of the arc read their p-curves there.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrConcatenateEdgeCurves.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation1D.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

// An arc of the circle of radius 2 about the z axis at z = 0, from the angle u0 to u1: an edge
// curve over the cylinder's p-line, with the plane's p-circle as its second curve.
struct Arc {
  KyrPLine* pline = nullptr;
  KyrPCircle* pcircle = nullptr;
  KyrEdgeCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
};

class KyrConcatenatePCirclesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cylinder_ = factory_.CreateCylinder(KyrMathPoint(), KyrMathDirection(0, 0, 1), 2.0);
    plane_ = factory_.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, 1));
    ASSERT_TRUE(cylinder_ && plane_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The p-circle of the plane whose angle is the circle's (`clockwise`: its opposite).
  KyrPCircle* MakePCircle(bool clockwise) {
    KyrSurParam centre, east, north;
    EXPECT_TRUE(plane_->InvertPoint(KyrMathPoint(0, 0, 0), centre));
    EXPECT_TRUE(plane_->InvertPoint(KyrMathPoint(2, 0, 0), east));
    EXPECT_TRUE(plane_->InvertPoint(KyrMathPoint(0, clockwise ? -2 : 2, 0), north));
    const KyrMathVector2D first(east.GetU() - centre.GetU(), east.GetV() - centre.GetV());
    const KyrMathVector2D second(north.GetU() - centre.GetU(), north.GetV() - centre.GetV());
    return factory_.CreatePCircle(plane_, centre, first, second);
  }
  Arc MakeArc(double u0, double u1, bool clockwise) {
    Arc arc;
    arc.pline = factory_.CreatePLine(cylinder_, KyrSurParam(u0, 0.0), KyrSurParam(u1, 0.0));
    arc.curve = factory_.CreateEdgeCurve(arc.pline);
    arc.pcircle = MakePCircle(clockwise);
    EXPECT_TRUE(arc.pline && arc.curve && arc.pcircle);
    if (!arc.curve || !arc.pcircle) return arc;
    // The edge curve's parameter s runs the angle u0 + s (u1 - u0).
    const KyrMapX map = clockwise ? KyrMapX(u0 - u1, kTurn - u0) : KyrMapX(u1 - u0, u0);
    EXPECT_TRUE(arc.curve->AddCurve(arc.pcircle, map));
    arc.start = factory_.CreatePointOnEdgeCurve(arc.pline, KyrCrvParam(0.0), arc.curve);
    arc.end = factory_.CreatePointOnEdgeCurve(arc.pline, KyrCrvParam(1.0), arc.curve);
    EXPECT_TRUE(arc.start && arc.end);
    return arc;
  }

  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = nullptr;
  KyrPlane* plane_ = nullptr;
};

// The p-curve of `curve` on `surface`, looked up as the faces along an edge look it up.
KyrPCurve* PCurveOn(KyrEdgeCurve* curve, KyrSurface* surface) {
  KyrEdgeCurveIterator onSurface(curve, 1);
  onSurface.SetRequiredSurface(surface);
  return dynamic_cast<KyrPCurve*>(onSurface.Next());
}

struct ChainRow {
  std::string name;
  // The arcs, each from its first angle to its second.
  std::vector<std::pair<double, double>> arcs;
  bool clockwise;  // the p-circles' angle runs against the circle's
  double swept;
};
void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }
class KyrConcatenatePCircleChainTest : public KyrConcatenatePCirclesTest,
                                       public ::testing::WithParamInterface<ChainRow> {};

// The arc of the chain holds a p-circle on the plane and a p-line on the cylinder, both running
// on it point for point; each input's p-circle goes to the result's one with the map that sends
// its points to the same points.
TEST_P(KyrConcatenatePCircleChainTest, Run_ResultHoldsAPCurveOnEachSurface) {
  const ChainRow& row = GetParam();
  std::vector<Arc> arcs;
  for (const auto& [u0, u1] : row.arcs) arcs.push_back(MakeArc(u0, u1, row.clockwise));
  KyrConcatenateEdgeCurves* op = KyrCreateConcatenateEdgeCurves(&factory_, nullptr);
  ASSERT_NE(op, nullptr);
  for (const Arc& arc : arcs) op->AddInput(arc.curve, arc.start, arc.end);
  EXPECT_EQ(op->Run(), 0);
  KyrEdgeCurve* result = op->GetResult();
  ASSERT_NE(result, nullptr);
  KyrPCurve* onPlane = PCurveOn(result, plane_);
  KyrPCurve* onCylinder = PCurveOn(result, cylinder_);
  ASSERT_NE(onPlane, nullptr);
  ASSERT_NE(onCylinder, nullptr);
  EXPECT_NE(dynamic_cast<KyrPCircle*>(onPlane), nullptr);
  // Along the whole result, its p-curves stay on its circle.
  for (double fraction : {0.0, 0.1, 0.5, 0.9, 1.0}) {
    const KyrCrvParam t(fraction * row.swept);
    const KyrMathPoint point = result->EvalPoint(t);
    KyrCrvParam onPlaneT, onCylinderT;
    KyrPointOnEdgeCurve* at =
        factory_.CreatePointOnEdgeCurve(result->GetReferenceCurve(), t, result);
    ASSERT_NE(at, nullptr);
    ASSERT_TRUE(at->GetParam(onPlane, onPlaneT));
    ASSERT_TRUE(at->GetParam(onCylinder, onCylinderT));
    EXPECT_LT(onPlane->EvalPoint(onPlaneT).DistanceTo(point), 1e-9) << fraction;
    EXPECT_LT(onCylinder->EvalPoint(onCylinderT).DistanceTo(point), 1e-9) << fraction;
  }
  for (const Arc& arc : arcs) {
    KyrMathTransformation1D w;
    EXPECT_EQ(op->GetCorrespondingCurve(arc.pcircle, w), onPlane);
    for (KyrPointOnEdgeCurve* end : {arc.start, arc.end}) {
      KyrCrvParam t;
      ASSERT_TRUE(end->GetParam(arc.pcircle, t));
      EXPECT_LT(
          onPlane->EvalPoint(KyrCrvParam(w.Apply(t.GetParam()))).DistanceTo(end->GetMathPoint()),
          1e-9);
    }
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(
    Chains, KyrConcatenatePCircleChainTest,
    ::testing::Values(
        ChainRow{"TwoHalvesOfTheTurn", {{0.0, kTurn / 2}, {kTurn / 2, kTurn}}, false, kTurn},
        ChainRow{"TwoHalvesPCirclesTurningTheOtherWay",
                 {{0.0, kTurn / 2}, {kTurn / 2, kTurn}},
                 true,
                 kTurn},
        ChainRow{"ThreeArcsOffAngleZero", {{0.5, 1.5}, {1.5, 2.0}, {2.0, 4.0}}, false, 3.5},
        ChainRow{"TwoArcsOffAngleZeroTurningTheOtherWay", {{1.0, 2.0}, {2.0, 3.0}}, true, 2.0}),
    [](const ::testing::TestParamInfo<ChainRow>& info) { return info.param.name; });

}  // namespace

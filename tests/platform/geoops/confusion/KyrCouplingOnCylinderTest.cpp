// Coupling of edge curves with a cylinder and with the plane of its cap: a circle of a cylinder's
// face lies on both along its own p-curves, a straight edge curve on a meridian lies on the
// cylinder (a meridian p-line is straight), a crossing one does not; a point on the cylinder is
// coupled without merged curve.

#include <gtest/gtest.h>

#include <numbers>
#include <utility>

#include "KyrCouplingEdgeCrvSur.h"
#include "KyrCouplingRunFixture.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

class KyrCouplingOnCylinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    cylinder_ = factory_.CreateCylinder(axis, 1.0);
  }

  // Runs the coupling of `edgeCurve` between the inputs at `ta` and `tb` (its own parameters)
  // with `surface` and checks the merged curve's points at the inputs against the edge curve.
  void ExpectCoupled(KyrEdgeCurve* edgeCurve, KyrCurve* reference, double ta, double tb,
                     KyrSurface* surface, bool coupled, bool merged) {
    KyrCouplingEdgeCrvSur* op = nullptr;
    RunAndCheckCoupling(factory_, edgeCurve, reference, ta, tb, surface, false, coupled, merged,
                        op);
    if (op) op->Remove();
  }

  KyrGeoFactory factory_;
  KyrCylinder* cylinder_ = nullptr;
};

// The bottom circle of a cylinder's face: its edge curve runs along the parallel at height 0
// (a p-line of the cylinder, parameter 0 to 1 over the turn) and holds the p-circle of the cap's
// plane through the map t -> 2 pi t. Coupled with each surface along its own member.
TEST_F(KyrCouplingOnCylinderTest, CircleOfAFace_LiesOnItsCylinderAndItsCap) {
  KyrPLine* parallel = factory_.CreatePLine(cylinder_, KyrSurParam(0, 0), KyrSurParam(kTurn, 0));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(parallel);
  KyrPlane* cap = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrSurParam centre, east, north;
  cap->InvertPoint(KyrMathPoint(0, 0, 0), centre);
  cap->InvertPoint(KyrMathPoint(1, 0, 0), east);
  cap->InvertPoint(KyrMathPoint(0, 1, 0), north);
  KyrPCircle* circle = factory_.CreatePCircle(
      cap, centre, KyrMathVector2D(east.GetU() - centre.GetU(), east.GetV() - centre.GetV()),
      KyrMathVector2D(north.GetU() - centre.GetU(), north.GetV() - centre.GetV()));
  ASSERT_TRUE(curve->AddCurve(circle, KyrMapX(kTurn, 0.0)));
  ExpectCoupled(curve, parallel, 0.1, 0.35, cylinder_, true, true);
  ExpectCoupled(curve, parallel, 0.6, 0.2, cap, true, true);
  ExpectCoupled(curve, parallel, 0.3, 0.3, cap, true, false);
}

// A straight edge curve and the cylinder.
TEST_F(KyrCouplingOnCylinderTest, StraightEdgeCurve_CoupledOnAMeridian) {
  struct Row {
    const char* name;
    KyrMathPoint from, to;
    double ta, tb;
    bool coupled, merged;
  };
  const Row rows[] = {
      {"OnAMeridian", {0, 1, -1}, {0, 1, 3}, 0.2, 0.7, true, true},
      {"OnAMeridianBackwards", {-1, 0, 2}, {-1, 0, -2}, 0.9, 0.1, true, true},
      {"Crossing", {-2, 0, 0}, {2, 0, 0}, 0.1, 0.9, false, false},
      {"AlongTheAxisApart", {2, 0, -1}, {2, 0, 1}, 0.1, 0.9, false, false},
      {"OnePointOnTheCylinder", {-2, 0, 0}, {2, 0, 0}, 0.75, 0.75, true, false},
      {"OnePointOff", {-2, 0, 0}, {2, 0, 0}, 0.5, 0.5, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrTestSegment edge = MakeSegment(factory_, row.from, row.to);
    ExpectCoupled(edge.edgeCurve, edge.line, row.ta, row.tb, cylinder_, row.coupled, row.merged);
  }
}

// A p-line along a meridian of a cylinder is straight, one across both parameters is not.
TEST_F(KyrCouplingOnCylinderTest, MeridianPLine_IsStraight) {
  KyrPLine* meridian = factory_.CreatePLine(cylinder_, KyrSurParam(1, -1), KyrSurParam(1, 2));
  KyrPLine* helix = factory_.CreatePLine(cylinder_, KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrGeoStraightCurve carrier;
  ASSERT_TRUE(KyrGeoStraightCurve::Of(factory_.CreateEdgeCurve(meridian), carrier));
  for (double t : {0.0, 0.4, 1.0})
    ExpectNearPoint(carrier.PointAt(t), meridian->EvalPoint(KyrCrvParam(t)));
  EXPECT_FALSE(KyrGeoStraightCurve::Of(helix, carrier));
}

}  // namespace

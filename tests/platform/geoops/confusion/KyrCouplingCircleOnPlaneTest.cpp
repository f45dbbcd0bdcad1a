// Coupling of a circular edge curve with a plane that holds no member of it: a stretch of a circle
// in the plane is coupled along a new p-circle; a circle that crosses the plane, like the circle of
// a cylinder's cap against a side through the cylinder's seam, is coupled only at a point of the
// crossing, never between two crossings.

#include <gtest/gtest.h>

#include <numbers>
#include <utility>

#include "KyrCircle.h"
#include "KyrCouplingEdgeCrvSur.h"
#include "KyrCouplingRunFixture.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrMapX.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"

namespace {

constexpr double kPi = std::numbers::pi;

class KyrCouplingCircleOnPlaneTest : public ::testing::Test {
 protected:
  // Runs the coupling of `edgeCurve` between the inputs at `ta` and `tb` (parameters of its
  // reference curve `reference`) with `surface`. When a merged curve comes out, its p-curve lies
  // on the surface and follows the edge curve: at the inputs and at the middle of the stretch.
  void ExpectCoupled(KyrEdgeCurve* edgeCurve, KyrCurve* reference, double ta, double tb,
                     KyrSurface* surface, bool coupled, bool merged) {
    KyrCouplingEdgeCrvSur* op = nullptr;
    RunAndCheckCoupling(factory_, edgeCurve, reference, ta, tb, surface, true, coupled, merged, op);
    if (op && op->GetMergedCurve()) {
      // Halfway between the inputs the merged curve still runs on the circle.
      const double middle = 0.5 * (ta + tb);
      ExpectNearPoint(op->GetMergedCurve()->EvalPoint(KyrCrvParam(middle)),
                      edgeCurve->EvalPoint(KyrCrvParam(middle)));
    }
    if (op) op->Remove();
  }

  KyrGeoFactory factory_;
};

}  // namespace

// A circle of space (the parameter is its angle) about (1, 0, 1.5) of radius 0.5 in the plane
// z = 1.5, against planes that hold it, cross it or miss it.
TEST_F(KyrCouplingCircleOnPlaneTest, CircleOfSpace_CoupledWhenItLiesInThePlane) {
  KyrCircle* circle =
      factory_.CreateCircle(KyrMathPoint(1, 0, 1.5), KyrMathDirection(KyrMathVector(0, 0, 1)), 0.5);
  KyrEdgeCurve* round = factory_.CreateEdgeCurve(circle);
  struct Row {
    const char* name;
    KyrMathPoint origin;
    KyrMathVector normal;
    double ta, tb;
    bool coupled, merged;
  };
  const Row rows[] = {
      {"InThePlane", {0, 0, 1.5}, {0, 0, 1}, 0.3, 2.0, true, true},
      {"InThePlaneBackwards", {5, -2, 1.5}, {0, 0, -1}, 5.0, 1.0, true, true},
      {"InAParallelPlane", {0, 0, 1.6}, {0, 0, 1}, 0.3, 2.0, false, false},
      // The side y = 0 through the circle's points at the angles 0 and pi.
      {"HalfCircleBetweenTwoCrossings", {0, 0, 0}, {0, -1, 0}, 0.0, kPi, false, false},
      {"StretchFromACrossing", {0, 0, 0}, {0, -1, 0}, 0.0, 1.0, false, false},
      {"PointAtACrossing", {0, 0, 0}, {0, -1, 0}, kPi, kPi, true, false},
      {"PointOffThePlane", {0, 0, 0}, {0, -1, 0}, 1.0, 1.0, false, false},
      {"TiltedThroughTheCentre", {1, 0, 1.5}, {0, 0.1, 1}, 0.3, 2.0, false, false},
      // A whole turn from the crossing at the angle 0 round to it: its ends meet on the side,
      // the circle does not lie on it.
      {"WholeTurnInThePlane", {0, 0, 1.5}, {0, 0, 1}, 0.0, 2 * kPi, true, true},
      {"WholeTurnFromACrossing", {0, 0, 0}, {0, -1, 0}, 0.0, 2 * kPi, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPlane* plane = MakePlane(factory_, row.origin, row.normal);
    ExpectCoupled(round, circle, row.ta, row.tb, plane, row.coupled, row.merged);
  }
}

// The top circle of a cylinder's face, as the faces of a cylinder hold it: a parallel p-line of
// the cylinder (parameter 0 to 1 over the turn) with the p-circle of its cap's plane, met by the
// side y = 0 of a box at the seam (the angle 0) and at the opposite point. Neither half of the
// circle lies on the side; the seam point does.
TEST_F(KyrCouplingCircleOnPlaneTest, CapCircleOfACylinder_AgainstASideThroughItsSeam) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  KyrCylinder* cylinder = factory_.CreateCylinder(axis, 0.5);
  KyrPLine* parallel =
      factory_.CreatePLine(cylinder, KyrSurParam(0, 1.5), KyrSurParam(2 * kPi, 1.5));
  KyrEdgeCurve* curve = factory_.CreateEdgeCurve(parallel);
  KyrPlane* cap = MakePlane(factory_, KyrMathPoint(1, 0, 1.5), KyrMathVector(0, 0, 1));
  KyrSurParam centre, east, north;
  cap->InvertPoint(KyrMathPoint(1, 0, 1.5), centre);
  cap->InvertPoint(KyrMathPoint(1.5, 0, 1.5), east);
  cap->InvertPoint(KyrMathPoint(1, 0.5, 1.5), north);
  KyrPCircle* circle = factory_.CreatePCircle(
      cap, centre, KyrMathVector2D(east.GetU() - centre.GetU(), east.GetV() - centre.GetV()),
      KyrMathVector2D(north.GetU() - centre.GetU(), north.GetV() - centre.GetV()));
  ASSERT_TRUE(curve->AddCurve(circle, KyrMapX(2 * kPi, 0.0)));
  ExpectNearPoint(curve->EvalPoint(KyrCrvParam(0.0)), KyrMathPoint(1.5, 0, 1.5));
  KyrPlane* side = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, -1, 0));
  const struct {
    const char* name;
    double ta, tb;
    bool coupled;
  } rows[] = {{"FromTheSeamToTheOppositePoint", 0.0, 0.5, false},
              {"FromTheEndOfTheTurnBack", 1.0, 0.5, false},
              {"TheWholeTurnFromTheSeam", 0.0, 1.0, false},
              {"AtTheSeam", 0.0, 0.0, true},
              {"AtTheEndOfTheTurn", 1.0, 1.0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectCoupled(curve, parallel, row.ta, row.tb, side, row.coupled, false);
  }
  // The cap's plane holds the circle as a member: coupled along it, as before.
  ExpectCoupled(curve, parallel, 0.1, 0.6, cap, true, true);
}

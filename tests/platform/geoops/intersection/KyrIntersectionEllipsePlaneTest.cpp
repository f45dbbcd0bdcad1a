// Ellipse/plane intersection: crossings, touches and misses over a family of tilts and turns of
// the ellipse, the curve limits, and the arcs of an ellipse lying in the plane.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrEllipse.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrPConic.h"
#include "KyrPCurve.h"
#include "KyrSphere.h"
#include "KyrSurLimits.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kCross = KyrIntersectionCrvSur::kPointTransversal;
constexpr int kTouch = KyrIntersectionCrvSur::kPointTangent;

// An ellipse of radii 2 and 0.5 about (0.3, -0.2, height) against the plane z = 0, its normal
// tilted by `tilt` from z about y. Over a family of turns of the major axis in the ellipse's
// plane, the lowest point is height - h with h = sqrt((2 sin(tilt) cos(turn))^2 +
// (0.5 sin(tilt) sin(turn))^2) up to the sign of the turn, which tells the expected answer:
// `height` is given as a fraction of h (`reach`), or an offset from it (`gap`).
struct EllipsePlaneRow {
  const char* name;
  double tilt;
  double reach;  // height = reach * h + gap
  double gap;
  int points;
  int type;
};
void PrintTo(const EllipsePlaneRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipsePlaneTest : public ::testing::TestWithParam<EllipsePlaneRow> {};

TEST_P(KyrEllipsePlaneTest, Ellipse_GivesThePointsTheGeometrySays) {
  const EllipsePlaneRow& row = GetParam();
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    KyrGeoFactory factory;
    const double resolution = factory.GetResolution();
    KyrPlane* floor = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
    const KyrMathVector normal(std::sin(row.tilt), 0, std::cos(row.tilt));
    // The turn of the major axis about the normal, from the horizontal direction y.
    const double turn = 0.1 + step * kPi / 6;
    const KyrMathVector across(0, 1, 0);
    const KyrMathVector down = normal.Cross(across);
    const KyrMathVector major = across * std::cos(turn) + down * std::sin(turn);
    const double h = std::hypot(2.0 * std::sin(turn) * std::sin(row.tilt),
                                0.5 * std::cos(turn) * std::sin(row.tilt));
    const double height = row.reach * h + row.gap;
    KyrEllipse* ellipse =
        factory.CreateEllipse(KyrMathPoint(0.3, -0.2, height), KyrMathDirection(normal),
                              KyrMathDirection(major), 2.0, 0.5);
    ASSERT_NE(ellipse, nullptr);
    KyrIntersectionCrvSur op(&factory, nullptr, ellipse, floor, 1);
    ForgetOwedMembersMet();
    ASSERT_EQ(op.Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(op.GetNumberOfPoints(), row.points);
    EXPECT_EQ(op.GetNumberOfCurves(), 0);
    double previous = -1.0;
    while (op.NextPoint()) {
      EXPECT_EQ(op.GetPointType(), row.type);
      const double t = op.GetCrvParam().GetParam();
      EXPECT_GT(t, previous);
      EXPECT_GE(t, 0.0);
      EXPECT_LE(t, 2 * kPi);
      previous = t;
      const KyrMathPoint point = ellipse->EvalPoint(KyrCrvParam(t));
      // A crossing lies on the plane to the rounding, a touch within the resolution with a
      // tangent along it.
      if (row.type == kCross) {
        EXPECT_NEAR(point.GetZ(), 0.0, 1e-12);
      } else {
        EXPECT_LE(std::fabs(point.GetZ()), resolution);
        EXPECT_NEAR(ellipse->EvalFirstDerivative(KyrCrvParam(t)).GetZ(), 0.0, 1e-9);
      }
      EXPECT_LE(point.DistanceTo(floor->EvalPoint(op.GetSurParam())), resolution);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipsePlaneTest,
    ::testing::Values(EllipsePlaneRow{"CrossingThroughTheCentre", 0.7, 0.0, 0.0, 2, kCross},
                      EllipsePlaneRow{"CrossingHalfway", 0.7, 0.5, 0.0, 2, kCross},
                      EllipsePlaneRow{"CrossingSteep", 1.4, -0.9, 0.0, 2, kCross},
                      EllipsePlaneRow{"CrossingBarelyTilted", 0.05, 0.3, 0.0, 2, kCross},
                      EllipsePlaneRow{"Touching", 0.7, 1.0, 0.0, 1, kTouch},
                      EllipsePlaneRow{"TouchingFromBelow", 0.7, -1.0, 0.0, 1, kTouch},
                      EllipsePlaneRow{"TouchingWithinTheResolution", 0.7, 1.0, 5e-4, 1, kTouch},
                      EllipsePlaneRow{"CrossingsCloserThanTheResolution", 0.7, 1.0, -1e-9, 1,
                                      kTouch},
                      EllipsePlaneRow{"Missing", 0.7, 1.0, 0.01, 0, kCross},
                      EllipsePlaneRow{"ParallelApart", 0.0, 0.0, 0.5, 0, kCross}),
    [](const auto& info) { return std::string(info.param.name); });

// The ellipse's limits keep the crossings inside them: the ellipse of radii 2 and 1 about the
// origin in the plane y = 0, major axis along x, crosses z = 0 at the angles 0 and pi.
struct EllipseLimitsRow {
  const char* name;
  double low, high;
  int points;
  double first;  // the first crossing's angle
};
void PrintTo(const EllipseLimitsRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseLimitsTest : public ::testing::TestWithParam<EllipseLimitsRow> {};

TEST_P(KyrEllipseLimitsTest, Limits_KeepTheCrossingsInThem) {
  const EllipseLimitsRow& row = GetParam();
  KyrGeoFactory factory;
  KyrPlane* floor = MakePlane(factory, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrEllipse* ellipse = factory.CreateEllipse(KyrMathPoint(0, 0, 0), KyrMathDirection(0, -1, 0),
                                              KyrMathDirection(1, 0, 0), 2.0, 1.0);
  ASSERT_NE(ellipse, nullptr);
  KyrIntersectionCrvSur op(&factory, nullptr, ellipse, floor, 1);
  op.SetLimits(KyrCrvLimits(KyrCrvParam(row.low), KyrCrvParam(row.high)));
  ASSERT_EQ(op.Run(), 0);
  ASSERT_EQ(op.GetNumberOfPoints(), row.points);
  if (row.points == 0) return;
  ASSERT_TRUE(op.NextPoint());
  EXPECT_NEAR(op.GetCrvParam().GetParam(), row.first, 1e-12);
  EXPECT_EQ(op.GetPointType(), kCross);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseLimitsTest,
    ::testing::Values(EllipseLimitsRow{"WholeTurn", 0.0, 2 * kPi, 2, 0.0},
                      EllipseLimitsRow{"UpperHalfKeepsBothEnds", 0.0, kPi, 2, 0.0},
                      EllipseLimitsRow{"LowerHalfFromPi", kPi, 2 * kPi, 2, kPi},
                      EllipseLimitsRow{"QuarterKeepsOne", 0.5, 2.0 * kPi - 0.5, 1, kPi},
                      EllipseLimitsRow{"PastTheTurn", 2.0, 2 * kPi + 1.0, 2, kPi},
                      EllipseLimitsRow{"ArcWithoutCrossing", 0.5, 2.5, 0, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// An ellipse of radii 2 and 1 about (1, 1), major axis along x, lying in the plane z = 0 (2e-4
// above it, within the resolution), the plane's (u, v) being (x, y): its arcs inside the limits
// and the box.
struct EllipseInPlaneRow {
  const char* name;
  KyrSurLimits limits;  // empty: the plane's own
  KyrMathBox box;       // empty: none
  double kept;          // the angle kept, all arcs together
};
void PrintTo(const EllipseInPlaneRow& row, std::ostream* os) { *os << row.name; }
class KyrEllipseInPlaneTest : public ::testing::TestWithParam<EllipseInPlaneRow> {};

TEST_P(KyrEllipseInPlaneTest, Arcs_AreTheCurveSolutionsWithAPCircle) {
  const EllipseInPlaneRow& row = GetParam();
  KyrGeoFactory factory;
  KyrPlane* floor =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  KyrEllipse* ellipse = factory.CreateEllipse(KyrMathPoint(1, 1, 2e-4), KyrMathDirection(0, 0, 1),
                                              KyrMathDirection(1, 0, 0), 2.0, 1.0);
  KyrIntersectionCrvSur op(&factory, nullptr, ellipse, floor, 1);
  if (!row.limits.IsEmpty()) op.SetLimits(row.limits);
  if (!row.box.IsEmpty()) op.SetSearchBox(row.box);
  ForgetOwedMembersMet();
  ASSERT_EQ(op.Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op.GetNumberOfPoints(), 0);
  const double resolution = factory.GetResolution();
  double kept = 0.0;
  while (op.NextCurve()) {
    const KyrCrvLimits arc = op.GetCrvLimits();
    kept += arc.GetParamLength();
    KyrPCurve* pcurve = op.GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetVolatileType(), KyrGeometricTypes::kPCircle);
    EXPECT_EQ(pcurve->GetSurface(), floor);
    for (double ratio : {0.0, 0.3, 0.5, 1.0}) {
      const KyrCrvParam t = arc.GetParamAt(ratio);
      const KyrMathPoint point = ellipse->EvalPoint(t);
      EXPECT_LE(point.DistanceTo(pcurve->EvalPoint(t)), resolution) << ratio;
      if (!row.limits.IsEmpty()) {
        EXPECT_TRUE(row.limits.IsContaining(pcurve->EvalParam(t), 1e-9)) << ratio;
      }
      if (!row.box.IsEmpty()) {
        EXPECT_TRUE(row.box.IsContaining(point, 1e-9)) << ratio;
      }
    }
  }
  EXPECT_NEAR(kept, row.kept, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrEllipseInPlaneTest,
    ::testing::Values(
        EllipseInPlaneRow{"WholeTurn", KyrSurLimits(), KyrMathBox(), 2 * kPi},
        // x = 1 + 2 cos t <= 2 leaves out the third of the turn where cos t > 1/2.
        EllipseInPlaneRow{"CutByTheLimits", KyrSurLimits(-5, -5, 2, 5), KyrMathBox(), 4 * kPi / 3},
        // y = 1 + sin t >= 1.5 keeps the third of the turn where sin t >= 1/2.
        EllipseInPlaneRow{"CutByTheBox", KyrSurLimits(),
                          KyrMathBox(KyrMathPoint(-5, 1.5, -1), KyrMathPoint(5, 5, 1)),
                          2 * kPi / 3},
        EllipseInPlaneRow{"OutsideTheLimits", KyrSurLimits(5, 5, 6, 6), KyrMathBox(), 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrEllipseSurfaceTest, EllipseAgainstACylinder_IsRefusedWhenMade) {
  KyrGeoFactory factory;
  KyrEllipse* ellipse = factory.CreateEllipse(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1),
                                              KyrMathDirection(1, 0, 0), 2.0, 1.0);
  KyrCylinder* cylinder =
      factory.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  EXPECT_EQ(
      GeoOpsErrorOf([&] { KyrIntersectionCrvSur op(&factory, nullptr, ellipse, cylinder, 1); }),
      KyrGeoOperatorsError::kUnsupportedOperands);
}

}  // namespace

namespace {

// A circular curve that is no circle against a plane: the intersection curves of a cylinder's
// parallel and of a sphere's circle, and a p-conic along a circle, each against the planes of a
// family; the points are those of the circles' exact crossings.
struct CircularRow {
  const char* name;
  // Makes the curves (every curve of a surface/surface intersection, or one p-conic).
  std::function<std::vector<KyrCurve*>(KyrGeoFactory&)> curves;
  KyrMathPoint origin;
  KyrMathVector normal;
  std::vector<KyrMathPoint> points;
  int type;
};
void PrintTo(const CircularRow& row, std::ostream* os) { *os << row.name; }
class KyrCircularCurvePlaneTest : public ::testing::TestWithParam<CircularRow> {};

KyrMathAxis ZAxis() {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  return axis;
}

std::vector<KyrCurve*> SectionCurves(KyrGeoFactory& f, KyrSurface* surface, KyrPlane* plane) {
  std::vector<KyrCurve*> curves;
  KyrIntersectionSurSur* op = KyrCreateIntersection(&f, nullptr, plane, surface, 1);
  op->Run();
  while (op->NextCurve()) curves.push_back(op->GetEdgeCurve());
  return curves;
}

// The parallel z = 0.5 of the cylinder of radius 1 about z.
std::vector<KyrCurve*> CylinderParallel(KyrGeoFactory& f) {
  return SectionCurves(f, f.CreateCylinder(ZAxis(), 1.0),
                       MakePlane(f, KyrMathPoint(0, 0, 0.5), KyrMathVector(0, 0, 1)));
}

// The circle x = 1 of the sphere of radius 2 about the origin (two arcs, cut at the seam).
std::vector<KyrCurve*> SphereCircle(KyrGeoFactory& f) {
  return SectionCurves(f, f.CreateSphere(ZAxis(), 2.0),
                       MakePlane(f, KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0)));
}

std::vector<KyrCurve*> SpherePConic(KyrGeoFactory& f) {
  const double r = std::sqrt(3.0);
  return {f.CreatePConic(f.CreateSphere(ZAxis(), 2.0), KyrMathPoint(1, 0, 0),
                         KyrMathVector(0, r, 0), KyrMathVector(0, 0, r), 0.0, -kPi)};
}

const double kRoot075 = std::sqrt(0.75);
const double kRoot3 = std::sqrt(3.0);

}  // namespace

TEST_P(KyrCircularCurvePlaneTest, Crossings_AreTheCirclesExactPoints) {
  const CircularRow& row = GetParam();
  KyrGeoFactory factory;
  const std::vector<KyrCurve*> curves = row.curves(factory);
  ASSERT_FALSE(curves.empty());
  KyrPlane* plane = MakePlane(factory, row.origin, row.normal);
  KyrMathVector unit = row.normal;
  unit.Normalize();
  std::vector<KyrMathPoint> found;
  ForgetOwedMembersMet();
  for (KyrCurve* curve : curves) {
    ASSERT_NE(curve, nullptr);
    KyrIntersectionCrvSur op(&factory, nullptr, curve, plane, 1);
    // An intersection curve runs over [0, 1] from its start to its end.
    if (curve->IsATypeOf(KyrGeometricTypes::kEdgeCurve))
      op.SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
    ASSERT_EQ(op.Run(), 0);
    EXPECT_EQ(op.GetNumberOfCurves(), 0);
    while (op.NextPoint()) {
      EXPECT_EQ(op.GetPointType(), row.type);
      const KyrMathPoint point = curve->EvalPoint(op.GetCrvParam());
      EXPECT_LE(point.DistanceTo(plane->EvalPoint(op.GetSurParam())), factory.GetResolution());
      found.push_back(point);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(found.size(), row.points.size());
  for (const KyrMathPoint& expected : row.points) {
    int matches = 0;
    for (const KyrMathPoint& point : found)
      matches += point.DistanceTo(expected) <= (row.type == kTouch ? 1e-6 : 1e-9);
    EXPECT_EQ(matches, 1) << expected.GetX() << ", " << expected.GetY() << ", " << expected.GetZ();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCircularCurvePlaneTest,
    ::testing::Values(
        CircularRow{"CylinderParallelCrossed",
                    &CylinderParallel,
                    {0.5, 0, 0},
                    {1, 0, 0},
                    {{0.5, kRoot075, 0.5}, {0.5, -kRoot075, 0.5}},
                    kCross},
        CircularRow{
            "CylinderParallelCrossedAtAnAngle",
            &CylinderParallel,
            {0, 0, 0.5},
            {1, 1, 3},
            {{std::sqrt(0.5), -std::sqrt(0.5), 0.5}, {-std::sqrt(0.5), std::sqrt(0.5), 0.5}},
            kCross},
        CircularRow{"CylinderParallelTouched",
                    &CylinderParallel,
                    {1, 0, 0},
                    {1, 0, 0},
                    {{1, 0, 0.5}},
                    kTouch},
        CircularRow{
            "CylinderParallelMissed", &CylinderParallel, {1.5, 0, 0}, {1, 0, 0}, {}, kCross},
        CircularRow{"SphereCircleArcsCrossed",
                    &SphereCircle,
                    {0, 0, 0},
                    {0, 0, 1},
                    {{1, kRoot3, 0}, {1, -kRoot3, 0}},
                    kCross},
        CircularRow{"SpherePConicCrossed",
                    &SpherePConic,
                    {0, 0.5, 0},
                    {0, 1, 0},
                    {{1, 0.5, std::sqrt(2.75)}, {1, 0.5, -std::sqrt(2.75)}},
                    kCross}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrCircularCurvePlaneRefusalTest, CircularCurveInThePlane_IsRefusedAtTheRun) {
  KyrGeoFactory factory;
  const std::vector<KyrCurve*> curves = CylinderParallel(factory);
  ASSERT_EQ(curves.size(), 1u);
  KyrPlane* plane = MakePlane(factory, KyrMathPoint(0, 0, 0.5), KyrMathVector(0, 0, 1));
  KyrIntersectionCrvSur op(&factory, nullptr, curves[0], plane, 1);
  EXPECT_EQ(GeoOpsErrorOf([&] { op.Run(); }), KyrGeoOperatorsError::kUnsupportedOperands);
}

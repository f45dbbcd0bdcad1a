// A circle against a cylinder, a cone, a sphere and a torus where their sections in its plane
// are circles: crossings, tangent points, a circle lying on the surface along a parallel (in
// either sense), none; a circle lying on a sphere off its parallels and a circle at an angle to
// a cylinder's axis are refused.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrIntersectionCrvSur.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrPCurve.h"
#include "KyrSphere.h"
#include "KyrTorus.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kHalfRoot3 = std::sqrt(0.75);
const double kRoot3 = std::sqrt(3.0);

const double kTilt75 = 75.0 * kPi / 180.0;

// The point of the circle of radius 2 about the origin in the plane through x tilted by theta
// from z where sin t = sy sqrt(3) / (2 sin theta) and cos t has the sign sx.
KyrMathPoint TiltedPoint(double theta, double sx, double sy) {
  const double s = sy * kRoot3 / (2.0 * std::sin(theta));
  const double c = sx * std::sqrt(1.0 - s * s);
  return KyrMathPoint(2 * c, 2 * s * std::cos(theta), 2 * s * std::sin(theta));
}

const double kConeS1 = (-6.0 + std::sqrt(4.5)) / 9.0;
const double kConeS2 = (-6.0 - std::sqrt(4.5)) / 9.0;

// The point (1.5 cos t, 0, 1 + 1.5 sin t) at sin t = s, cos t of the sign sx.
KyrMathPoint ConePoint(double s, double sx) {
  return KyrMathPoint(1.5 * sx * std::sqrt(1.0 - s * s), 0, 1 + 1.5 * s);
}

// About the z axis: a cylinder of radius 1, a cone of radius 1 at z = 0 opening at 45 degrees,
// a sphere of radius 2, a torus of radii 3 and 1.
enum class Kind { kCylinder, kCone, kSphere, kTorus };

double Defect(Kind kind, const KyrMathPoint& p) {
  const double rho = std::hypot(p.GetX(), p.GetY());
  switch (kind) {
    case Kind::kCylinder:
      return rho - 1.0;
    case Kind::kCone:
      return rho - (1.0 + p.GetZ());
    case Kind::kSphere:
      return std::hypot(rho, p.GetZ()) - 2.0;
    case Kind::kTorus:
      return std::hypot(rho - 3.0, p.GetZ()) - 1.0;
  }
  return 0.0;
}

struct Row {
  const char* name;
  Kind kind;
  KyrMathPoint centre;
  KyrMathVector normal;
  double radius;
  std::vector<KyrMathPoint> points;
  bool tangent;
  int curves;
  bool refused = false;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const KyrMathVector kZ(0, 0, 1);

const Row kRows[] = {
    {"AcrossACylinder",
     Kind::kCylinder,
     {1, 0, 0.5},
     kZ,
     1,
     {{0.5, -kHalfRoot3, 0.5}, {0.5, kHalfRoot3, 0.5}},
     false,
     0},
    {"TangentToACylinder", Kind::kCylinder, {2, 0, 0}, kZ, 1, {{1, 0, 0}}, true, 0},
    // The same touch from outside at other places round the cylinder (its crossing code does
    // not depend on where the seam lies).
    {"TangentToACylinderAtOneRadian", Kind::kCylinder,
     {1.5 * std::cos(1.0), 1.5 * std::sin(1.0), 0.5}, kZ, 0.5,
     {{std::cos(1.0), std::sin(1.0), 0.5}}, true, 0},
    {"TangentToACylinderAtFourRadians", Kind::kCylinder,
     {1.5 * std::cos(4.0), 1.5 * std::sin(4.0), 0.5}, kZ, 0.5,
     {{std::cos(4.0), std::sin(4.0), 0.5}}, true, 0},
    {"InsideACylinder", Kind::kCylinder, {0, 0, 0}, kZ, 0.5, {}, false, 0},
    {"OnACylinder", Kind::kCylinder, {0, 0, 0.5}, kZ, 1, {}, false, 1},
    {"OnACylinderTurningTheOtherWay", Kind::kCylinder, {0, 0, 0.5}, -kZ, 1, {}, false, 1},
    // In the plane x = 0 the circle of radius 1 touches the cylinder from inside at y = +-1.
    {"AtAnAngleToACylinder",
     Kind::kCylinder,
     {0, 0, 0},
     {1, 0, 0},
     1,
     {{0, -1, 0}, {0, 1, 0}},
     true,
     0},
    // Radius 2 about the origin, tilted by theta about x: x^2 + y^2 = 4 - 4 sin^2 t sin^2 theta
    // meets 1 where sin t = +-sqrt(3) / (2 sin theta): four crossings at 75 degrees, two touches
    // at 60, none at 45.
    {"CrossingACylinderAtAnAngle",
     Kind::kCylinder,
     {0, 0, 0},
     {0, -std::sin(kTilt75), std::cos(kTilt75)},
     2,
     {TiltedPoint(kTilt75, 1, 1), TiltedPoint(kTilt75, 1, -1), TiltedPoint(kTilt75, -1, 1),
      TiltedPoint(kTilt75, -1, -1)},
     false,
     0},
    {"TouchingACylinderAtAnAngleFromInside",
     Kind::kCylinder,
     {0, 0, 0},
     {0, -std::sin(kPi / 3), std::cos(kPi / 3)},
     2,
     {{0, 1, kRoot3}, {0, -1, -kRoot3}},
     true,
     0},
    {"MissingACylinderAtAnAngle",
     Kind::kCylinder,
     {0, 0, 0},
     {0, -std::sin(kPi / 4), std::cos(kPi / 4)},
     2,
     {},
     false,
     0},
    // Radius 1.5 about (0, 0, 1) in the plane y = 0: 1.5 |cos t| = 2 + 1.5 sin t, that is
    // 4.5 s^2 + 6 s + 1.75 = 0 for s = sin t, at both signs of cos t.
    {"CrossingAConeAtAnAngle",
     Kind::kCone,
     {0, 0, 1},
     {0, 1, 0},
     1.5,
     {ConePoint(kConeS1, 1), ConePoint(kConeS1, -1), ConePoint(kConeS2, 1),
      ConePoint(kConeS2, -1)},
     false,
     0},
    {"AcrossACone", Kind::kCone, {2, 0, 1}, kZ, 2, {{1, -kRoot3, 1}, {1, kRoot3, 1}}, false, 0},
    {"OnACone", Kind::kCone, {0, 0, 1}, kZ, 2, {}, false, 1},
    {"AcrossASphereAtAnAngle",
     Kind::kSphere,
     {1, 1, 0},
     {1, 0, 0},
     1,
     {{1, 1.5, -kHalfRoot3}, {1, 1.5, kHalfRoot3}},
     false,
     0},
    {"ApartFromASphere", Kind::kSphere, {0, 0, 3}, {1, 0, 0}, 0.5, {}, false, 0},
    {"OnASphereAlongAParallel", Kind::kSphere, {0, 0, 1}, kZ, kRoot3, {}, false, 1},
    {"OnASphereOffItsParallels", Kind::kSphere, {1, 0, 0}, {1, 0, 0}, kRoot3, {}, false, 0, true},
    {"TouchingBothEquatorsOfATorus",
     Kind::kTorus,
     {3, 0, 0},
     kZ,
     1,
     {{2, 0, 0}, {4, 0, 0}},
     true,
     0},
    {"OnATorusTop", Kind::kTorus, {0, 0, 1}, kZ, 3, {}, false, 1},
};

class KyrCircleRevolutionTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrSurface* Make(Kind kind) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    switch (kind) {
      case Kind::kCylinder:
        return factory_.CreateCylinder(axis, 1.0);
      case Kind::kCone:
        return factory_.CreateCone(axis, 1.0, kPi / 4);
      case Kind::kSphere:
        return factory_.CreateSphere(axis, 2.0);
      case Kind::kTorus:
        return factory_.CreateTorus(axis, 3.0, 1.0);
    }
    return nullptr;
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrCircleRevolutionTest, Solutions_AreTheCirclesCrossingsOrItself) {
  const Row& row = GetParam();
  KyrSurface* surface = Make(row.kind);
  KyrCircle* circle = factory_.CreateCircle(row.centre, KyrMathDirection(row.normal), row.radius);
  ASSERT_TRUE(surface && circle);
  KyrIntersectionCrvSur* op = KyrCreateIntersection(&factory_, nullptr, circle, surface, 1);
  if (row.kind == Kind::kCylinder) op->SetLimits(KyrSurLimits(0, -2, 2 * kPi, 2));
  if (row.refused) {
    EXPECT_EQ(GeoOpsErrorOf([&] { op->Run(); }), KyrGeoOperatorsError::kUnsupportedOperands);
    op->Remove();
    return;
  }
  ASSERT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.points.size()));
  ASSERT_EQ(op->GetNumberOfCurves(), row.curves);
  std::vector<KyrMathPoint> found;
  while (op->NextPoint()) {
    const KyrMathPoint onCircle = circle->EvalPoint(op->GetCrvParam());
    const KyrMathPoint onSurface = surface->EvalPoint(op->GetSurParam());
    EXPECT_LT(onCircle.DistanceTo(onSurface), row.tangent ? 1e-3 : 1e-9);
    found.push_back(onCircle);
    EXPECT_EQ(op->GetPointType(), row.tangent ? KyrIntersectionCrvSur::kPointTangent
                                              : KyrIntersectionCrvSur::kPointTransversal);
  }
  for (const KyrMathPoint& expected : row.points) {
    int matches = 0;
    for (const KyrMathPoint& f : found) matches += f.DistanceTo(expected) <= 1e-9;
    EXPECT_EQ(matches, 1) << expected.GetX() << ", " << expected.GetY() << ", " << expected.GetZ();
  }
  while (op->NextCurve()) {
    const KyrCrvLimits limits = op->GetCrvLimits();
    EXPECT_NEAR(limits.GetHigh().GetParam() - limits.GetLow().GetParam(), 2 * kPi, 1e-9);
    KyrPCurve* pcurve = op->GetPCurve();
    ASSERT_NE(pcurve, nullptr);
    EXPECT_EQ(pcurve->GetSurface(), surface);
    // The p-line runs with the circle: at each ratio of the stretch the same point, on the
    // surface by its own equation.
    for (int i = 0; i <= 16; ++i) {
      const double s = i / 16.0;
      const KyrMathPoint onCircle = circle->EvalPoint(
          KyrCrvParam(limits.GetLow().GetParam() +
                      s * (limits.GetHigh().GetParam() - limits.GetLow().GetParam())));
      ExpectNearPoint(pcurve->EvalPoint(KyrCrvParam(s)), onCircle);
      EXPECT_NEAR(Defect(row.kind, onCircle), 0.0, 1e-9);
    }
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCircleRevolutionTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Plane against a cone, a sphere and a torus where the answer is circles, lines or points: a
// plane square to the axis (parallels, a pole, the apex, a torus's tangent top circle), a plane
// through the axis (half meridians, tube circles, lines through the apex), planes apart, and the
// planes at other angles that are refused. Every curve is checked point by point against the
// surfaces' own equations, its length against the exact one, its sense and its codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathAxis.h"
#include "KyrPCircle.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSphere.h"
#include "KyrTorus.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/KyrMarchedCheck.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot2 = std::sqrt(2.0);
const double kRoot3 = std::sqrt(3.0);

// The surfaces about the z axis: a sphere of radius 2 about the origin; a cone of radius 1 at
// z = 0 opening at 45 degrees, heights limited to [-1, 2] (its apex at (0, 0, -1)); a torus of
// radii 3 and 1.
enum class Kind { kSphere, kCone, kTorus };

// The distance-like defect of a point from each surface, by its own equation.
double Defect(Kind kind, const KyrMathPoint& p) {
  const double radial = std::hypot(p.GetX(), p.GetY());
  switch (kind) {
    case Kind::kSphere:
      return std::hypot(radial, p.GetZ()) - 2.0;
    case Kind::kCone:
      return (radial - (1.0 + p.GetZ())) / kRoot2;
    case Kind::kTorus:
      return std::hypot(radial - 3.0, p.GetZ()) - 1.0;
  }
  return 0.0;
}

struct Row {
  const char* name;
  Kind kind;
  KyrMathPoint origin;
  KyrMathVector normal;
  int curves;
  int startingPoints;  // distinct numbers among the curves' ends
  bool tangent;
  double length;  // the total length of the curves
  std::vector<KyrMathPoint> points;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"SphereSquare", Kind::kSphere, {0, 0, 1}, {0, 0, 1}, 1, 1, false, 2 * kPi* kRoot3, {}},
    {"SphereSquareFacingDown",
     Kind::kSphere,
     {0, 0, -1},
     {0, 0, -1},
     1,
     1,
     false,
     2 * kPi* kRoot3,
     {}},
    {"SphereEquator", Kind::kSphere, {0, 0, 0}, {0, 0, 1}, 1, 1, false, 4 * kPi, {}},
    {"SphereNorthPole", Kind::kSphere, {0, 0, 2}, {0, 0, 1}, 0, 0, false, 0, {{0, 0, 2}}},
    {"SphereSouthPoleWithinResolution",
     Kind::kSphere,
     {0, 0, -2.0004},
     {0, 0, 1},
     0,
     0,
     false,
     0,
     {{0, 0, -2}}},
    {"SphereApart", Kind::kSphere, {0, 0, 2.5}, {0, 0, 1}, 0, 0, false, 0, {}},
    {"SphereThroughTheAxis", Kind::kSphere, {0, 0, 0}, {1, 0, 0}, 2, 2, false, 4 * kPi, {}},
    {"SphereThroughTheAxisTurned", Kind::kSphere, {0, 0, 0}, {1, 1, 0}, 2, 2, false, 4 * kPi, {}},
    {"SphereObliqueApart", Kind::kSphere, {0, 0, 5}, {0.3, 0, 1}, 0, 0, false, 0, {}},
    {"ConeSquare", Kind::kCone, {0, 0, 1}, {0, 0, 1}, 1, 1, false, 4 * kPi, {}},
    {"ConeApex", Kind::kCone, {0, 0, -1}, {0, 0, 1}, 0, 0, false, 0, {{0, 0, -1}}},
    {"ConeAboveTheHeights", Kind::kCone, {0, 0, 3}, {0, 0, 1}, 0, 0, false, 0, {}},
    {"ConeThroughTheAxis", Kind::kCone, {0, 0, 0}, {1, 0, 0}, 2, 3, false, 6 * kRoot2, {}},
    {"TorusSquareTwoCircles", Kind::kTorus, {0, 0, 0.5}, {0, 0, 1}, 2, 2, false, 12 * kPi, {}},
    {"TorusEquator", Kind::kTorus, {0, 0, 0}, {0, 0, -1}, 2, 2, false, 12 * kPi, {}},
    {"TorusTopTangent", Kind::kTorus, {0, 0, 1}, {0, 0, 1}, 1, 1, true, 6 * kPi, {}},
    {"TorusBottomTangentFacingIn", Kind::kTorus, {0, 0, -1}, {0, 0, 1}, 1, 1, true, 6 * kPi, {}},
    {"TorusApart", Kind::kTorus, {0, 0, 1.5}, {0, 0, 1}, 0, 0, false, 0, {}},
    {"TorusThroughTheAxis", Kind::kTorus, {0, 0, 0}, {0, 1, 0}, 2, 2, false, 4 * kPi, {}},
};

class KyrPlaneRevolutionTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrSurface* Make(Kind kind) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    switch (kind) {
      case Kind::kSphere:
        return factory_.CreateSphere(axis, 2.0);
      case Kind::kCone:
        return factory_.CreateCone(axis, 1.0, kPi / 4);
      case Kind::kTorus:
        return factory_.CreateTorus(axis, 3.0, 1.0);
    }
    return nullptr;
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrPlaneRevolutionTest, Solutions_LieOnBothSurfacesWithTheirExactLengths) {
  const Row& row = GetParam();
  KyrSurface* surface = Make(row.kind);
  ASSERT_NE(surface, nullptr);
  KyrPlane* plane = MakePlane(factory_, row.origin, row.normal);
  const KyrMathVector unit = row.normal * (1.0 / row.normal.Norm());
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "surface first" : "plane first");
    KyrSurface* s1 = order ? surface : plane;
    KyrSurface* s2 = order ? static_cast<KyrSurface*>(plane) : surface;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    if (row.kind == Kind::kCone) op->SetLimits(surface, KyrSurLimits(0.0, -1.0, 2 * kPi, 2.0));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfCurves(), row.curves);
    EXPECT_EQ(op->GetNumberOfSurfaces(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.points.size()));
    for (const KyrMathPoint& expected : row.points) {
      ASSERT_TRUE(op->NextPoint());
      for (KyrSurface* s : {s1, s2})
        EXPECT_LT(op->GetPoint(s)->GetMathPoint().DistanceTo(expected), 1e-3);
      EXPECT_LT(surface->EvalPoint(op->GetParam(surface)).DistanceTo(expected), 1e-9);
    }
    std::vector<int> numbers;
    double length = 0.0;
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(edge->GetVolatileType(), KyrGeometricTypes::kIntersectionCurve);
      EXPECT_NE(dynamic_cast<KyrPLine*>(op->GetPCurve(surface)), nullptr);
      KyrMathPoint previous = edge->EvalPoint(KyrCrvParam(0.0));
      constexpr int kSteps = 512;
      for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const KyrMathPoint point = edge->EvalPoint(KyrCrvParam(t));
        EXPECT_NEAR(Defect(row.kind, point), 0.0, 1e-9) << t;
        EXPECT_NEAR((point - row.origin).Dot(unit), 0.0, 1e-9) << t;
        for (KyrSurface* s : {s1, s2}) {
          KyrPCurve* pcurve = op->GetPCurve(s);
          KyrCrvParam onCurve;
          ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(t), pcurve, onCurve));
          EXPECT_LE(pcurve->EvalPoint(onCurve).DistanceTo(point), 1e-9) << t;
        }
        length += point.DistanceTo(previous);
        previous = point;
      }
      const KyrMathPoint middle = edge->EvalPoint(KyrCrvParam(0.5));
      KyrSurParam param1, param2;
      s1->InvertPoint(middle, param1);
      s2->InvertPoint(middle, param2);
      KyrMathVector n1, n2;
      s1->EvalNormal(param1, n1);
      s2->EvalNormal(param2, n2);
      if (row.tangent) {
        const short expected = n1.Dot(n2) > 0.0 ? 3 : 4;
        EXPECT_EQ(op->GetIntersectionSign(s1), expected);
        EXPECT_EQ(op->GetIntersectionSign(s2), expected);
        EXPECT_EQ(op->GetIntersectionCrossing(s1), 4);
        EXPECT_EQ(op->GetIntersectionCrossing(s2), 4);
      } else {
        EXPECT_GT(edge->EvalFirstDerivative(KyrCrvParam(0.5)).Dot(n1.Cross(n2)), 0.0);
        EXPECT_EQ(op->GetIntersectionSign(s1), -1);
        EXPECT_EQ(op->GetIntersectionSign(s2), 1);
        EXPECT_EQ(op->GetIntersectionCrossing(s1), 1);
        EXPECT_EQ(op->GetIntersectionCrossing(s2), 1);
      }
      int start = -1, end = -1;
      op->GetStartingPointsIndex(start, end);
      numbers.push_back(start);
      numbers.push_back(end);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(static_cast<int>(numbers.size()), row.startingPoints);
    EXPECT_NEAR(length, row.length, row.length * 1e-4 + 1e-9);
    op->Remove();
  }
}

// The ends of every curve (its parameters 0 and 1) are points of both p-curves, which the
// factory makes only within their limits: a half meridian of the sphere runs below its equator,
// where its angle is negative, and the plane's p-circle must still hold it within its turn.
TEST_P(KyrPlaneRevolutionTest, CurveEnds_ArePointsOfBothPCurves) {
  const Row& row = GetParam();
  KyrSurface* surface = Make(row.kind);
  ASSERT_NE(surface, nullptr);
  KyrPlane* plane = MakePlane(factory_, row.origin, row.normal);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "surface first" : "plane first");
    KyrSurface* s1 = order ? surface : plane;
    KyrSurface* s2 = order ? static_cast<KyrSurface*>(plane) : surface;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    if (row.kind == Kind::kCone) op->SetLimits(surface, KyrSurLimits(0.0, -1.0, 2 * kPi, 2.0));
    ASSERT_EQ(op->Run(), 0);
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      for (KyrSurface* s : {s1, s2}) {
        KyrPCurve* pcurve = op->GetPCurve(s);
        for (const double t : {0.0, 1.0}) {
          KyrCrvParam onCurve;
          ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(t), pcurve, onCurve));
          KyrPointOnEdgeCurve* point = factory_.CreatePointOnEdgeCurve(pcurve, onCurve, edge);
          ASSERT_NE(point, nullptr) << "end " << t;
          EXPECT_LE(point->GetMathPoint().DistanceTo(edge->EvalPoint(KyrCrvParam(t))), 1e-9);
        }
      }
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPlaneRevolutionTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A plane at another angle through a torus, or steep enough through a cone to cut a hyperbola,
// cuts a curve that no closed form draws: marched, p-splines on both. (A sphere's circles and a
// cone's ellipses at any angle are closed forms: KyrIntersectionConicSectionsTest; the marched
// curves' lengths: KyrMarchedSurSurTest.)
TEST_F(KyrPlaneRevolutionTest, PlanesAtOtherAngles_AreMarched) {
  for (Kind kind : {Kind::kCone, Kind::kTorus}) {
    SCOPED_TRACE(static_cast<int>(kind));
    KyrSurface* surface = Make(kind);
    const KyrMathVector normal =
        kind == Kind::kCone ? KyrMathVector(3, 0, 1) : KyrMathVector(0.3, 0, 1);
    KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0.5, 0, 0.2), normal);
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, plane, surface, 1);
    if (kind == Kind::kCone) op->SetLimits(surface, KyrSurLimits(0.0, -1.0, 2 * kPi, 2.0));
    ExpectMarchedCurves(op, plane, surface);
    op->Remove();
  }
}

}  // namespace

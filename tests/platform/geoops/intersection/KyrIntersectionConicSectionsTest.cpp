// Intersections whose curve is a circle or an ellipse in general position: a plane and a sphere
// at any angle (circles round the axis, beside it, over the seam, cut by the limits; touch
// points), a plane and a cone (ellipses, the apex, two lines through it; the parabola and the
// hyperbola refused), and two spheres apart (circles, outer and inner touches, apart, nested).
// Every curve is checked point by point against both surfaces' own equations, its p-curves
// against its points, its length against the exact one, its sense and its codes, in both
// orders of the operands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCone.h"
#include "KyrCrvLimits.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionSurSur.h"
#include "platform/geoops/KyrMarchedCheck.h"
#include "KyrMathAxis.h"
#include "KyrPCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSphere.h"
#include "KyrTestOwedMembers.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot2 = std::sqrt(2.0);

// The perimeter of an ellipse of half axes a and b: the trapezoid rule on the periodic smooth
// integrand converges faster than any power, to the rounding at a few hundred points.
double EllipsePerimeter(double a, double b) {
  const int n = 2000;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = 2 * kPi * i / n;
    sum += std::hypot(a * std::sin(t), b * std::cos(t));
  }
  return sum * 2 * kPi / n;
}

// The section of the cone below (radius 1 at z = 0, 45 degrees, axis z) by z = z0 + m x:
// with k = m and h = 1 + z0, (1 - k^2)(x - x0)^2 + y^2 = h^2 / (1 - k^2); its half axes are
// h / (1 - k^2) sqrt(1 + m^2) along the slope and h / sqrt(1 - k^2) across.
double ConeSectionPerimeter(double z0, double m) {
  const double h = 1 + z0, k = m;
  return EllipsePerimeter(h / (1 - k * k) * std::sqrt(1 + m * m), h / std::sqrt(1 - k * k));
}

// The length of the part of that section below the height `top`: with the angle theta on the
// ellipse from the end of its axis along the slope, z = z0 + m (x0 + ax cos theta) stays below
// top for cos theta <= (top - z0 - m x0) / (m ax); Simpson's rule on the smooth integrand.
double ConeSectionBelow(double z0, double m, double top) {
  const double h = 1 + z0, k = m;
  const double x0 = h * k / (1 - k * k), ax = h / (1 - k * k);
  const double a = ax * std::sqrt(1 + m * m), b = h / std::sqrt(1 - k * k);
  const double from = std::acos((top - z0 - m * x0) / (m * ax)), to = 2 * kPi - from;
  const int n = 20000;
  const double step = (to - from) / n;
  double sum = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double t = from + step * i;
    const double weight = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
    sum += weight * std::hypot(a * std::sin(t), b * std::cos(t));
  }
  return sum * step / 3.0;
}

double Radial(const KyrMathPoint& p) { return std::hypot(p.GetX(), p.GetY()); }

// A surface of the table and its own equation's distance-like defect.
struct Made {
  KyrSurface* surface;
  std::function<double(const KyrMathPoint&)> defect;
};

KyrMathAxis StandardAxis(const KyrMathPoint& origin) {
  KyrMathAxis axis;
  axis.Set(origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
  return axis;
}

Made Sphere(KyrGeoFactory& f, const KyrMathPoint& centre, double radius) {
  return Made{f.CreateSphere(StandardAxis(centre), radius),
              [centre, radius](const KyrMathPoint& p) { return p.DistanceTo(centre) - radius; }};
}

// The cone of radius 1 at z = 0 opening at 45 degrees about z (its apex at z = -1).
Made Cone(KyrGeoFactory& f) {
  return Made{
      f.CreateCone(StandardAxis(KyrMathPoint(0, 0, 0)), 1.0, kPi / 4),
      [](const KyrMathPoint& p) { return (Radial(p) - std::fabs(1.0 + p.GetZ())) / kRoot2; }};
}

Made Plane(KyrGeoFactory& f, const KyrMathPoint& origin, KyrMathVector normal) {
  normal.Normalize();
  return Made{MakePlane(f, origin, normal),
              [origin, normal](const KyrMathPoint& p) { return (p - origin).Dot(normal); }};
}

struct Row {
  const char* name;
  std::function<Made(KyrGeoFactory&)> first;
  std::function<Made(KyrGeoFactory&)> second;
  // Limits set on the second surface (empty: its own).
  KyrSurLimits limits;
  int curves;          // -1: not told by the row
  int startingPoints;  // -1: not told by the row
  double length;       // the total length of the curves
  std::vector<KyrMathPoint> points;
};
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const KyrSurLimits kOwn;
const KyrSurLimits kConeHeights(0.0, -1.0, 2 * kPi, 2.0);

KyrMathPoint Along(KyrMathVector n, double d) {
  n.Normalize();
  return KyrMathPoint() + n * d;
}

double Circle(double radius, double d) { return 2 * kPi * std::sqrt(radius * radius - d * d); }

// Two spheres: radius 2 about the origin and `r` about `c`, their circle's length.
double SpheresCircle(const KyrMathPoint& c, double r) {
  const double d = c.DistanceTo(KyrMathPoint());
  const double x = (d * d + 4 - r * r) / (2 * d);
  return 2 * kPi * std::sqrt(4 - x * x);
}

const KyrMathVector kTilt(0.3, 0, 1);
const KyrMathVector kGeneral(1, 0.5, 0.4);
const KyrMathPoint kCrossingCentre(1, 0.5, 0.7);

const Row kRows[] = {
    {"SphereTiltedRoundTheAxis",
     [](KyrGeoFactory& f) {
       return Plane(f, {0, 0, 0.5}, kTilt);
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     kOwn,
     1,
     1,
     Circle(2, 0.5 / kTilt.Norm()),
     {}},
    {"SphereAlongTheAxisOverTheSeam",
     [](KyrGeoFactory& f) {
       return Plane(f, {1, 0, 0}, {1, 0, 0});
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     kOwn,
     2,
     2,
     Circle(2, 1),
     {}},
    {"SphereAlongTheAxisCutByTheLatitudes",
     [](KyrGeoFactory& f) {
       return Plane(f, {1, 0, 0}, {1, 0, 0});
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     KyrSurLimits(0.0, -kPi / 2, 2 * kPi, kPi / 4),
     2,
     3,
     // Of the circle y^2 + z^2 = 3 the part z <= sqrt(2) (its angle's sine up to sqrt(2 / 3)).
     std::sqrt(3.0) * (kPi + 2 * std::asin(std::sqrt(2.0 / 3.0))),
     {}},
    {"SphereAlongTheAxisHalfTurnOfAngles",
     [](KyrGeoFactory& f) {
       return Plane(f, {1, 0, 0}, {1, 0, 0});
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     // The angles [0, pi] keep the half y >= 0 of the circle.
     KyrSurLimits(0.0, -kPi / 2, kPi, kPi / 2),
     1,
     2,
     Circle(2, 1) / 2,
     {}},
    // A face of the sphere a little narrower than the angles the circle y = 1 spans: the turn
    // starts where the circle crosses the low angle limit, and both kept arcs lie beyond 2 pi.
    // The circle (sqrt(3) cos t, 1, -sqrt(3) sin t) keeps |cos t| <= cot(pi / 6 + 0.05) / sqrt(3).
    {"SphereBesideTheAxisWithinTheAnglesItSpans",
     [](KyrGeoFactory& f) {
       return Plane(f, {0, 1, 0}, {0, 1, 0});
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     KyrSurLimits(kPi / 6 + 0.05, -kPi / 2, 5 * kPi / 6 - 0.05, kPi / 2),
     2,
     4,
     std::sqrt(3.0) * 4 * std::asin(1 / (std::tan(kPi / 6 + 0.05) * std::sqrt(3.0))),
     {}},
    {"SphereGeneral",
     [](KyrGeoFactory& f) { return Plane(f, Along(kGeneral, 1.2), kGeneral); },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     kOwn,
     -1,
     -1,
     Circle(2, 1.2),
     {}},
    {"SphereGeneralOffCentre",
     [](KyrGeoFactory& f) {
       return Plane(f, {1.5, 2.5, 3.5}, {-0.2, 1, 0.7});
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {1, 2, 3}, 2);
     },
     kOwn,
     -1,
     -1,
     Circle(2, (KyrMathVector(0.5, 0.5, 0.5).Dot(KyrMathVector(-0.2, 1, 0.7))) /
                   KyrMathVector(-0.2, 1, 0.7).Norm()),
     {}},
    {"SphereTouching",
     [](KyrGeoFactory& f) { return Plane(f, Along(kGeneral, 2), kGeneral); },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     kOwn,
     0,
     0,
     0,
     {Along(kGeneral, 2)}},
    {"SphereTouchingWithinTheResolution",
     [](KyrGeoFactory& f) { return Plane(f, Along(kTilt, -2.0004), kTilt); },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     kOwn,
     0,
     0,
     0,
     {Along(kTilt, -2)}},
    {"SphereApart",
     [](KyrGeoFactory& f) { return Plane(f, Along(kGeneral, 2.5), kGeneral); },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     kOwn,
     0,
     0,
     0,
     {}},
    {"ConeEllipse",
     [](KyrGeoFactory& f) {
       return Plane(f, {0, 0, 0.5}, {-0.3, 0, 1});
     },
     [](KyrGeoFactory& f) { return Cone(f); },
     kConeHeights,
     1,
     1,
     ConeSectionPerimeter(0.5, 0.3),
     {}},
    {"ConeEllipseTurned",
     [](KyrGeoFactory& f) {
       return Plane(f, {0, 0, 0.5}, {0.28, -0.28, 1});
     },
     [](KyrGeoFactory& f) { return Cone(f); },
     kConeHeights,
     1,
     1,
     ConeSectionPerimeter(0.5, 0.28 * kRoot2),
     {}},
    // Cut by the top of the heights (z <= 2), the kept arc runs over the seam: two curves.
    {"ConeEllipseCutByTheHeights",
     [](KyrGeoFactory& f) {
       return Plane(f, {0, 0, 0.5}, {0.4, -0.4, 1});
     },
     [](KyrGeoFactory& f) { return Cone(f); },
     kConeHeights,
     2,
     3,
     ConeSectionBelow(0.5, 0.4 * kRoot2, 2.0),
     {}},
    {"ConeApexAlone",
     [](KyrGeoFactory& f) {
       return Plane(f, {0, 0, -1}, {-0.3, 0, 1});
     },
     [](KyrGeoFactory& f) { return Cone(f); },
     kConeHeights,
     0,
     0,
     0,
     {{0, 0, -1}}},
    {"ConeTwoLinesThroughTheApex",
     [](KyrGeoFactory& f) {
       return Plane(f, {0, 0, -1}, {-3, 0, 1});
     },
     [](KyrGeoFactory& f) { return Cone(f); },
     kConeHeights,
     2,
     3,
     6 * kRoot2,
     {}},
    {"SpheresCrossing",
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     [](KyrGeoFactory& f) { return Sphere(f, kCrossingCentre, 1.5); },
     kOwn,
     -1,
     -1,
     SpheresCircle(kCrossingCentre, 1.5),
     {}},
    {"SpheresCrossingOnTheAxis",
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 1}, 1.5);
     },
     kOwn,
     1,
     1,
     SpheresCircle({0, 0, 1}, 1.5),
     {}},
    {"SpheresTouchingOutside",
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {1, 2, 2}, 1);
     },
     kOwn,
     0,
     0,
     0,
     {{2.0 / 3, 4.0 / 3, 4.0 / 3}}},
    {"SpheresTouchingInside",
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0.6, 0, 0.8}, 1);
     },
     kOwn,
     0,
     0,
     0,
     {{1.2, 0, 1.6}}},
    {"SpheresApart",
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {5, 0, 0}, 1);
     },
     kOwn,
     0,
     0,
     0,
     {}},
    {"SpheresNested",
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0.2, 0.1, 0}, 0.5);
     },
     kOwn,
     0,
     0,
     0,
     {}},
    {"SpheresConcentric",
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 2);
     },
     [](KyrGeoFactory& f) {
       return Sphere(f, {0, 0, 0}, 1);
     },
     kOwn,
     0,
     0,
     0,
     {}},
};

class KyrConicSectionsTest : public ::testing::TestWithParam<Row> {};

}  // namespace

TEST_P(KyrConicSectionsTest, Solutions_LieOnBothSurfacesWithTheirExactLengths) {
  const Row& row = GetParam();
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "second first" : "first first");
    KyrGeoFactory factory;
    const Made made[2] = {row.first(factory), row.second(factory)};
    ASSERT_NE(made[0].surface, nullptr);
    ASSERT_NE(made[1].surface, nullptr);
    KyrSurface* s1 = made[order].surface;
    KyrSurface* s2 = made[1 - order].surface;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory, nullptr, s1, s2, 1);
    if (!row.limits.IsEmpty()) op->SetLimits(made[1].surface, row.limits);
    ForgetOwedMembersMet();
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.curves >= 0) {
      EXPECT_EQ(op->GetNumberOfCurves(), row.curves);
    }
    EXPECT_EQ(op->GetNumberOfSurfaces(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.points.size()));
    for (const KyrMathPoint& expected : row.points) {
      ASSERT_TRUE(op->NextPoint());
      for (KyrSurface* s : {s1, s2}) {
        EXPECT_LT(op->GetPoint(s)->GetMathPoint().DistanceTo(expected), 1e-3);
        EXPECT_LT(s->EvalPoint(op->GetParam(s)).DistanceTo(expected), 1e-3);
      }
    }
    std::vector<int> numbers;
    double length = 0.0;
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      ASSERT_NE(edge, nullptr);
      EXPECT_EQ(edge->GetVolatileType(), KyrGeometricTypes::kIntersectionCurve);
      KyrMathPoint previous = edge->EvalPoint(KyrCrvParam(0.0));
      constexpr int kSteps = 1024;
      for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const KyrMathPoint point = edge->EvalPoint(KyrCrvParam(t));
        for (const Made& m : made) EXPECT_NEAR(m.defect(point), 0.0, 1e-9) << t;
        for (KyrSurface* s : {s1, s2}) {
          KyrPCurve* pcurve = op->GetPCurve(s);
          KyrCrvParam onCurve;
          ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(t), pcurve, onCurve));
          EXPECT_LE(pcurve->EvalPoint(onCurve).DistanceTo(point), 1e-9) << t;
          // The edge curve's stretch [0, 1] stays within each p-curve's own limits (the engine
          // makes the curve's end points on its p-curves there).
          KyrCrvLimits own;
          pcurve->GetLimits(own);
          EXPECT_TRUE(own.IsContaining(onCurve, 1e-12)) << t << " on " << onCurve.GetParam();
          // The p-curve's parameters lie in the limits the operator read.
          KyrSurLimits limits;
          s->GetLimits(limits);
          if (s == made[1].surface && !row.limits.IsEmpty()) limits = row.limits;
          EXPECT_TRUE(limits.IsContaining(pcurve->EvalParam(onCurve), 1e-9)) << t;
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
      EXPECT_GT(edge->EvalFirstDerivative(KyrCrvParam(0.5)).Dot(n1.Cross(n2)), 0.0);
      EXPECT_EQ(op->GetIntersectionSign(s1), -1);
      EXPECT_EQ(op->GetIntersectionSign(s2), 1);
      EXPECT_EQ(op->GetIntersectionCrossing(s1), 1);
      EXPECT_EQ(op->GetIntersectionCrossing(s2), 1);
      int start = -1, end = -1;
      op->GetStartingPointsIndex(start, end);
      numbers.push_back(start);
      numbers.push_back(end);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (row.startingPoints >= 0) {
      EXPECT_EQ(static_cast<int>(numbers.size()), row.startingPoints);
    }
    EXPECT_NEAR(length, row.length, row.length * 1e-5 + 1e-9);
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrConicSectionsTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct RefusalRow {
  const char* name;
  KyrMathPoint origin;
  KyrMathVector normal;
};
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }
class KyrConeSectionRefusalTest : public ::testing::TestWithParam<RefusalRow> {};
}  // namespace

// The parabola, the hyperbola and the plane along a line of the cone are curves no closed form
// draws: marched, in both orders.
TEST_P(KyrConeSectionRefusalTest, OpenSections_AreMarched) {
  const RefusalRow& row = GetParam();
  KyrGeoFactory factory;
  const Made cone = Cone(factory);
  const Made plane = Plane(factory, row.origin, row.normal);
  for (int order = 0; order < 2; ++order) {
    KyrIntersectionSurSur* op =
        KyrCreateIntersection(&factory, nullptr, order ? cone.surface : plane.surface,
                              order ? plane.surface : cone.surface, 1);
    op->SetLimits(cone.surface, kConeHeights);
    ExpectMarchedCurves(op, plane.surface, cone.surface);
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrConeSectionRefusalTest,
                         ::testing::Values(RefusalRow{"Parabola", {0, 0, 0.5}, {-1, 0, 1}},
                                           RefusalRow{"Hyperbola", {0, 0, 0.5}, {-3, 0, 1}},
                                           RefusalRow{
                                               "AlongALineThroughTheApex", {0, 0, -1}, {-1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole section (a closed ellipse of a cone, a circle of a sphere) whose turn starts at the
// surface's seam wherever the seam lies: the edge curve's ends 0 and 1, read on each p-curve,
// lie inside the p-curve's own limits with no tolerance, so that the points the engine makes
// there on the p-curves exist. The start angle and the turn after it, added and taken apart,
// may round a unit in the last place past the turn.
TEST(KyrConicSectionsEnds, WholeSections_EndInsideTheirPCurvesAtEverySeam) {
  for (int k = 0; k < 48; ++k) {
    const double seam = 2 * kPi * k / 48 + 0.013;
    const KyrMathVector x(std::cos(seam), std::sin(seam), 0), y(-std::sin(seam), std::cos(seam), 0);
    for (int surfaceKind = 0; surfaceKind < 2; ++surfaceKind) {
      SCOPED_TRACE(std::to_string(k) + (surfaceKind ? " sphere" : " cone"));
      KyrGeoFactory factory;
      KyrMathAxis axis;
      axis.Set(KyrMathPoint(0, 0, 0), x, y, KyrMathVector(0, 0, 1));
      KyrSurface* curved = surfaceKind ? static_cast<KyrSurface*>(factory.CreateSphere(axis, 2.0))
                                       : factory.CreateCone(axis, 1.0, kPi / 4);
      KyrSurface* plane =
          Plane(factory, KyrMathPoint(0.1, 0.2, 0.5), KyrMathVector(-0.3, 0.1, 1)).surface;
      ASSERT_NE(curved, nullptr);
      KyrIntersectionSurSur* op = KyrCreateIntersection(&factory, nullptr, plane, curved, 1);
      if (!surfaceKind) op->SetLimits(curved, kConeHeights);
      ASSERT_EQ(op->Run(), 0);
      int curves = 0;
      while (op->NextCurve()) {
        ++curves;
        KyrEdgeCurve* edge = op->GetEdgeCurve();
        ASSERT_NE(edge, nullptr);
        for (KyrSurface* s : {plane, curved}) {
          KyrPCurve* pcurve = op->GetPCurve(s);
          KyrCrvLimits own;
          pcurve->GetLimits(own);
          for (const double t : {0.0, 1.0}) {
            KyrCrvParam onCurve;
            ASSERT_TRUE(edge->ConvertParam(edge, KyrCrvParam(t), pcurve, onCurve));
            EXPECT_TRUE(own.IsContaining(onCurve))
                << t << " read at " << onCurve.GetParam() << " past " << own.GetHigh().GetParam();
            EXPECT_NE(factory.CreatePointOnEdgeCurve(pcurve, onCurve, edge), nullptr) << t;
          }
        }
      }
      EXPECT_EQ(curves, 1);
      op->Remove();
    }
  }
}

// Confusion propagation when a curve is not straight: circles of space, p-circles of a plane and
// p-lines of a cylinder (parallels and helices) along each other up to the nearer end, a cone's
// meridian (straight) along a line and leaving a parallel of the cone square to it, a circle
// parting from its tangent line, from a helix or from an ellipse where their distance reaches
// the tolerance, curves leaving at a right angle or in opposite senses, a walk of no length
// round a closed circle; the curves it does not walk.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include "KyrBSplineCurve.h"
#include "KyrCircle.h"
#include "KyrCone.h"
#include "KyrConfusionPropagationCrvCrv.h"
#include "KyrCylinder.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrSphere.h"
#include "KyrSplineData.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "platform/geoops/KyrReadRangeSpline.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The factory's default resolution, the tolerance of every run below.
constexpr double kTolerance = 1e-3;

// One curve walked from its parameter `from` towards `to`: an edge curve over it and the points
// on edge curve at both.
struct Walk {
  KyrCurve* curve = nullptr;
  KyrEdgeCurve* edgeCurve = nullptr;
  KyrPointOnEdgeCurve* first = nullptr;
  KyrPointOnEdgeCurve* second = nullptr;
};

Walk MakeWalk(KyrGeoFactory& factory, KyrCurve* curve, double from, double to) {
  Walk walk;
  walk.curve = curve;
  walk.edgeCurve = factory.CreateEdgeCurve(curve);
  walk.first = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(from), walk.edgeCurve);
  walk.second = factory.CreatePointOnEdgeCurve(curve, KyrCrvParam(to), walk.edgeCurve);
  return walk;
}

// The circle of radius `radius` about `centre` in a plane z = constant: its angle 0 along x,
// pi / 2 along y.
KyrCurve* Circle(KyrGeoFactory& factory, const KyrMathPoint& centre, double radius) {
  return factory.CreateCircle(centre, KyrMathDirection(KyrMathVector(0, 0, 1)), radius);
}

// The cylinder of radius 1 about the z axis: (cos u, sin u, v).
KyrCylinder* UnitCylinder(KyrGeoFactory& factory) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  return factory.CreateCylinder(axis, 1.0);
}

// The cone of radius 1 at v = 0 about the z axis, of half angle pi / 4: ((1 + v) cos u,
// (1 + v) sin u, v).
KyrCone* UnitCone(KyrGeoFactory& factory) {
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  return factory.CreateCone(axis, 1.0, kPi / 4);
}

// The p-circle of the plane z = 0 (u along x, v along y) about the origin with the axes
// (a, 0) and (0, b): the point (a cos t, b sin t, 0).
KyrCurve* PlaneEllipse(KyrGeoFactory& factory, double a, double b) {
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  return factory.CreatePCircle(plane, KyrSurParam(0, 0), KyrMathVector2D(a, 0),
                               KyrMathVector2D(0, b));
}

// The length s at which the gap `gap` (0 at s = 0, growing) reaches the tolerance.
double LengthWhereTheGapIsTheTolerance(const std::function<double(double)>& gap) {
  double inner = 0.0;
  double outer = 1.0;
  for (int i = 0; i < 200; ++i) {
    const double middle = 0.5 * (inner + outer);
    if (gap(middle) > kTolerance)
      outer = middle;
    else
      inner = middle;
  }
  return inner;
}

// The helix of the unit cylinder rising by 0.1 over half a turn (u = pi t, v = 0.1 t) against
// the parallel v = 0 (u = pi t), both from (1, 0, 0): at the length s the helix stands at the
// angle s / k and the height c s / k (c = 0.1 / pi, k = sqrt(1 + c^2)), the parallel at the
// angle s.
KyrMathPoint HelixAt(double s) {
  const double c = 0.1 / kPi;
  const double k = std::sqrt(1.0 + c * c);
  return KyrMathPoint(std::cos(s / k), std::sin(s / k), c * s / k);
}
double HelixPartingLength() {
  return LengthWhereTheGapIsTheTolerance(
      [](double s) { return HelixAt(s).DistanceTo(KyrMathPoint(std::cos(s), std::sin(s), 0)); });
}

// The circle of radius 1 about (0, 1, 0) from the origin along x, against the x axis: at the
// length s the circle stands at (sin s, 1 - cos s), the line at (s, 0).
double TangentPartingLength() {
  return LengthWhereTheGapIsTheTolerance([](double s) {
    return KyrMathPoint(std::sin(s), 1 - std::cos(s), 0).DistanceTo(KyrMathPoint(s, 0, 0));
  });
}

// Where a confusion end stands: the walk's first point, its second point, or a new point of
// the factory (where the curves part by the tolerance, or across from the other's second
// point).
enum class End { kFirst, kSecond, kNew };

struct CurvedRow {
  const char* name;
  std::function<Walk(KyrGeoFactory&)> walk1, walk2;
  End end1, end2;
  // The ends' positions when the row knows them.
  std::optional<KyrMathPoint> at1, at2;
};

void PrintTo(const CurvedRow& row, std::ostream* os) { *os << row.name; }

class KyrConfusionPropagationCurvesTest : public ::testing::TestWithParam<CurvedRow> {
 protected:
  KyrGeoFactory factory_;
};

// The two curves are confused at their first points; the propagation ends where the row says,
// the ends standing within the tolerance of each other (at the tolerance exactly where the
// curves part), each projection end the foot of the other curve's end, and the mapping going
// from the first points' parameters to the ends' ones.
TEST_P(KyrConfusionPropagationCurvesTest, Propagation_EndsWhereTheCurvesPartOrAtTheNearerEnd) {
  const CurvedRow& row = GetParam();
  const Walk walks[2] = {row.walk1(factory_), row.walk2(factory_)};
  for (const Walk& walk : walks) ASSERT_TRUE(walk.curve && walk.first && walk.second);
  KyrMathSetOfPointsND mapping(2);
  KyrConfusionPropagationCrvCrv* op = KyrCreateConfusionPropagation(
      &factory_, nullptr, walks[0].first, walks[0].second, walks[0].curve, walks[1].first,
      walks[1].second, walks[1].curve, kTolerance);
  op->FillParamMapping(&mapping);
  ASSERT_EQ(op->Run(), 0);
  ASSERT_TRUE(op->GetConfusion());
  KyrPointOnEdgeCurve* ends[2];
  KyrPointOnEdgeCurve* projected[2];
  for (int k = 0; k < 2; ++k) {
    ends[k] = op->GetConfusionEndOnCurve(walks[k].edgeCurve);
    projected[k] = op->GetConfusionProjectionEndOnCurve(walks[k].edgeCurve);
    ASSERT_TRUE(ends[k] && projected[k]);
    EXPECT_EQ(ends[k]->GetEdgeCurve(), walks[k].edgeCurve);
  }
  const End expected[2] = {row.end1, row.end2};
  const std::optional<KyrMathPoint> at[2] = {row.at1, row.at2};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "curve 1" : "curve 2");
    if (expected[k] == End::kFirst) {
      EXPECT_EQ(ends[k], walks[k].first);
    } else if (expected[k] == End::kSecond) {
      EXPECT_EQ(ends[k], walks[k].second);
    } else {
      EXPECT_NE(ends[k], walks[k].first);
      EXPECT_NE(ends[k], walks[k].second);
      EXPECT_GT(ends[k]->GetMathPoint().DistanceTo(walks[k].first->GetMathPoint()),
                10 * kTolerance);
    }
    if (at[k]) ExpectNearPoint(ends[k]->GetMathPoint(), *at[k], 1e-6);
    // The foot of the other end on this curve stands within the tolerance of it, and no
    // farther from it than this curve's own end.
    const KyrMathPoint other = ends[1 - k]->GetMathPoint();
    EXPECT_LE(projected[k]->GetMathPoint().DistanceTo(other),
              ends[k]->GetMathPoint().DistanceTo(other) + 1e-9);
  }
  const double gap = ends[0]->GetMathPoint().DistanceTo(ends[1]->GetMathPoint());
  EXPECT_LE(gap, kTolerance * (1 + 1e-6));
  if (row.end1 == End::kNew && row.end2 == End::kNew) {
    EXPECT_NEAR(gap, kTolerance, 1e-6 * kTolerance);
  }
  ASSERT_EQ(mapping.GetNumberOfPoints(), 2);
  for (int k = 0; k < 2; ++k) {
    KyrCrvParam from, end;
    ASSERT_TRUE(walks[k].first->GetParam(walks[k].curve, from));
    ASSERT_TRUE(ends[k]->GetParam(walks[k].curve, end));
    EXPECT_NEAR(mapping.GetCoord(1, k + 1), from.GetParam(), 1e-12);
    EXPECT_NEAR(mapping.GetCoord(2, k + 1), end.GetParam(), 1e-12);
  }
  RemoveConfusionPropagation(op);
}

const CurvedRow kCurvedRows[] = {
    {"TheSameCircleTwice",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi / 2);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi);
     },
     End::kSecond, End::kNew, KyrMathPoint(0, 1, 0), KyrMathPoint(0, 1, 0)},
    {"APCircleOfAPlaneAlongItsSpaceCircle",
     [](KyrGeoFactory& f) { return MakeWalk(f, PlaneEllipse(f, 1, 1), 0, 3 * kPi / 2); },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi);
     },
     End::kNew, End::kSecond, KyrMathPoint(-1, 0, 0), KyrMathPoint(-1, 0, 0)},
    // The parallel of the cylinder at v = 0.5 (from the angle 2 pi down to pi) runs along the
    // circle of the plane z = 0.5, walked backwards from the angle 2 pi.
    {"AParallelOfACylinderAlongItsCircleWalkedBackwards",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreatePLine(UnitCylinder(f), {2 * kPi, 0.5}, {kPi, 0.5}), 0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0.5}, 1), 2 * kPi, 3 * kPi / 2);
     },
     End::kNew, End::kSecond, KyrMathPoint(0, -1, 0.5), KyrMathPoint(0, -1, 0.5)},
    // The cone's meridian at u = 0 from (1, 0, 0) to (3, 0, 2) is straight: it runs along the
    // line to (2, 0, 1), the nearer end.
    {"AConeMeridianAlongALine",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreatePLine(UnitCone(f), {0, 0}, {0, 2}), 0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 1)), 0, 1);
     },
     End::kNew, End::kSecond, KyrMathPoint(2, 0, 1), KyrMathPoint(2, 0, 1)},
    {"AConeMeridianLeavingAParallelSquare",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreatePLine(UnitCone(f), {0, 0}, {0, 2}), 0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreatePLine(UnitCone(f), {0, 0}, {kPi, 0}), 0, 1);
     },
     End::kFirst, End::kFirst, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 0)},
    {"ACircleAndItsTangentLine",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 1, 0}, 1), 3 * kPi / 2, 2 * kPi);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)), 0, 1);
     },
     End::kNew, End::kNew,
     KyrMathPoint(std::sin(TangentPartingLength()), 1 - std::cos(TangentPartingLength()), 0),
     KyrMathPoint(TangentPartingLength(), 0, 0)},
    {"AHelixLeavingAParallel",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreatePLine(UnitCylinder(f), {0, 0}, {kPi, 0.1}), 0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreatePLine(UnitCylinder(f), {0, 0}, {kPi, 0}), 0, 1);
     },
     End::kNew, End::kNew, HelixAt(HelixPartingLength()),
     KyrMathPoint(std::cos(HelixPartingLength()), std::sin(HelixPartingLength()), 0)},
    // The ellipse of axes 1 and 1.2 leaves the unit circle at (1, 0) along y: its length is
    // read by quadrature.
    {"AnEllipseLeavingACircle",
     [](KyrGeoFactory& f) { return MakeWalk(f, PlaneEllipse(f, 1, 1.2), 0, kPi / 2); },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi / 2);
     },
     End::kNew, End::kNew, std::nullopt, std::nullopt},
    {"ALineLeavingACircleAtARightAngle",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi / 2);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0)), 0, 1);
     },
     End::kFirst, End::kFirst, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 0)},
    {"TheSameCircleInOppositeSenses",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi / 2);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 2 * kPi, 3 * kPi / 2);
     },
     End::kFirst, End::kFirst, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 0)},
    // Curves of no closed form, walked by their lengths, their curvature bounded on samples: a
    // cubic B-spline running straight along x at a constant speed leaves a line at 0.1 radian
    // where 2 s sin(0.05) is the tolerance; the rational quarter circle of a B-spline runs along
    // its circle up to its own end; a p-line of a sphere across its parallels and meridians
    // leaves its equator, and runs along a second p-line over it up to the nearer end.
    {"AStraightSplineLeavingALineAtAnAngle",
     [](KyrGeoFactory& f) {
       return MakeWalk(f,
                       f.CreateBSplineCurve(
                           KyrSplineData(3, 3, {0, 0, 0, 0, 1, 1, 1, 1},
                                         {0, 0, 0, 2.0 / 3, 0, 0, 4.0 / 3, 0, 0, 2, 0, 0}, {})),
                       0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f,
                       f.CreateLine(KyrMathPoint(0, 0, 0),
                                    KyrMathPoint(2 * std::cos(0.1), 2 * std::sin(0.1), 0)),
                       0, 1);
     },
     End::kNew, End::kNew, KyrMathPoint(kTolerance / (2 * std::sin(0.05)), 0, 0),
     KyrMathPoint(kTolerance / (2 * std::sin(0.05)) * std::cos(0.1),
                  kTolerance / (2 * std::sin(0.05)) * std::sin(0.1), 0)},
    {"ASplineQuarterCircleAlongItsCircle",
     [](KyrGeoFactory& f) {
       return MakeWalk(
           f,
           f.CreateBSplineCurve(KyrSplineData(3, 2, {0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 0, 0, 1, 0},
                                              {1, std::sqrt(0.5), 1})),
           0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi);
     },
     End::kSecond, End::kNew, KyrMathPoint(0, 1, 0), KyrMathPoint(0, 1, 0)},
    {"ASlantedPLineOfASphereLeavingItsEquator",
     [](KyrGeoFactory& f) {
       return MakeWalk(
           f, f.CreatePLine(f.CreateSphere(KyrMathPoint(0, 0, 0), 1.0), {0, 0}, {1, 0.02}), 0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 0, kPi / 2);
     },
     End::kNew, End::kNew, std::nullopt, std::nullopt},
    {"TheSameSlantedPLineOfASphereTwice",
     [](KyrGeoFactory& f) {
       return MakeWalk(
           f, f.CreatePLine(f.CreateSphere(KyrMathPoint(0, 0, 0), 1.0), {0, 0}, {1, 0.5}), 0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(
           f, f.CreatePLine(f.CreateSphere(KyrMathPoint(0, 0, 0), 1.0), {0, 0}, {1, 0.5}), 0, 0.6);
     },
     End::kNew, End::kSecond,
     KyrMathPoint(std::cos(0.3) * std::cos(0.6), std::cos(0.3) * std::sin(0.6), std::sin(0.3)),
     KyrMathPoint(std::cos(0.3) * std::cos(0.6), std::cos(0.3) * std::sin(0.6), std::sin(0.3))},
    // A closed circle walked from its end round to the same parameter has no length to run.
    {"ACircleWalkedOfNoLengthAgainstALine",
     [](KyrGeoFactory& f) {
       return MakeWalk(f, f.CreateLine(KyrMathPoint(1, 0, 0), KyrMathPoint(0, 0, 0)), 0, 1);
     },
     [](KyrGeoFactory& f) {
       return MakeWalk(f, Circle(f, {0, 0, 0}, 1), 2 * kPi, 2 * kPi);
     },
     End::kFirst, End::kFirst, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrConfusionPropagationCurvesTest, ::testing::ValuesIn(kCurvedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Two circles that do not share their first points are not confused.
TEST(KyrConfusionPropagationCurvesRulesTest, Apart_NoConfusion) {
  KyrGeoFactory factory;
  const Walk circle = MakeWalk(factory, Circle(factory, {0, 0, 0}, 1), 0, kPi / 2);
  const Walk larger = MakeWalk(factory, Circle(factory, {0, 0, 0}, 1.01), 0, kPi / 2);
  KyrConfusionPropagationCrvCrv* op =
      KyrCreateConfusionPropagation(&factory, nullptr, circle.first, circle.second, circle.curve,
                                    larger.first, larger.second, larger.curve, kTolerance);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_FALSE(op->GetConfusion());
  EXPECT_EQ(op->GetConfusionEndOnCurve(circle.edgeCurve), nullptr);
  RemoveConfusionPropagation(op);
}

// A curve walked by its lengths is read between the walk's two points only: a straight cubic
// whose speed falls along it (the lengths' search from the start's speed steps out past its far
// end) and a line leaving it at an angle that parts from it near that end, where the tolerance
// is 2 s sin(a / 2); beyond its domain a marched spline is only its end span's polynomial, whose
// speed can be too noisy for the quadrature ever to settle.
TEST(KyrConfusionPropagationCurvesRulesTest, WalkByLength_ReadsTheCurveOnlyBetweenItsPoints) {
  KyrGeoFactory factory;
  auto* cubic = new KyrReadRangeSpline(factory, SlowingStraightCubic());
  const double angle = 2 * std::asin(kTolerance / (2 * 1.9));
  const Walk walks[2] = {
      MakeWalk(factory, cubic, 0, 1),
      MakeWalk(factory,
               factory.CreateLine(KyrMathPoint(0, 0, 0),
                                  KyrMathPoint(2 * std::cos(angle), 2 * std::sin(angle), 0)),
               0, 1)};
  for (const bool cubicFirst : {true, false}) {
    SCOPED_TRACE(cubicFirst ? "cubic first" : "line first");
    const Walk& one = walks[cubicFirst ? 0 : 1];
    const Walk& two = walks[cubicFirst ? 1 : 0];
    cubic->Forget();
    KyrConfusionPropagationCrvCrv* op =
        KyrCreateConfusionPropagation(&factory, nullptr, one.first, one.second, one.curve,
                                      two.first, two.second, two.curve, kTolerance);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_TRUE(op->GetConfusion());
    EXPECT_GE(cubic->LowestRead(), 0.0);
    EXPECT_LE(cubic->HighestRead(), 1.0);
    const KyrPointOnEdgeCurve* end = op->GetConfusionEndOnCurve(walks[0].edgeCurve);
    ASSERT_NE(end, nullptr);
    EXPECT_NEAR(end->GetMathPoint().GetX(), 1.9, 1e-6);
    RemoveConfusionPropagation(op);
  }
}

}  // namespace

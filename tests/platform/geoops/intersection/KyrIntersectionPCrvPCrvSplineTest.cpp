// P-curve/p-curve intersection where one curve at least is a p-spline, met in the surface's
// (u, v) plane: the parabola v = u^2 as a quadratic p-spline against p-lines (two crossings, a
// touch at its vertex, apart, a crossing at its end), a p-circle and another parabola, on a plane
// and on a cylinder, both orders of the curves; and the overlaps of one curve as confusions with
// their parameter mapping. Places are checked against the roots of the curves' equations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPSpline.h"
#include "KyrPlane.h"
#include "KyrSphere.h"
#include "KyrSplineData.h"
#include "KyrTestOwedMembers.h"

namespace {

using Op = KyrIntersectionPCrvPCrv;

const KyrCrvLimits kUnit(KyrCrvParam(0.0), KyrCrvParam(1.0));

// The quadratic Bezier p-spline through (u0 - 1, a), (u0, b) control, (u0 + 1, a): at
// t = (x + 1) / 2 it stands at u = u0 + x, v = a + (b - a) (1 - x^2) / 2.
KyrPSpline* Parabola(KyrGeoFactory& factory, KyrSurface* surface, double u0, double a, double b) {
  return factory.CreatePSpline(
      surface, KyrSplineData(2, 2, {0, 0, 0, 1, 1, 1}, {u0 - 1, a, u0, b, u0 + 1, a}, {}));
}

// One expected place: the parameter on the p-spline (curve 1 of the row), on the other curve,
// and the signature and crossing codes on the p-spline (the other curve gets the matching ones).
struct Expected {
  double spline;
  double other;
  short signature;
  short crossing;
};

struct Made {
  KyrPCurve* spline;
  KyrPCurve* other;
  KyrCrvLimits otherLimits;
};

struct Row {
  std::string name;
  bool onCylinder;
  std::function<Made(KyrGeoFactory&, KyrSurface*, double)> make;
  std::vector<Expected> points;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

short OtherSignature(short signature) {
  switch (signature) {
    case Op::kSignPositive:
      return Op::kSignNegative;
    case Op::kSignNegative:
      return Op::kSignPositive;
    default:
      return signature;
  }
}

// On the parabola v = u^2 (u0 = 0; a = 1, b = -1): the p-line v = c from u = -2 to 2 (s = (x +
// 2) / 4) crosses it at x = -sqrt(c), sqrt(c); the parabola's tangent (2, 4x) against (4, 0)
// gives the cross product -16x: positive for x < 0, where curve 1 (the spline) is left of it.
Made ParabolaAndLine(KyrGeoFactory& f, KyrSurface* s, double u0, double c) {
  return {Parabola(f, s, u0, 1, -1),
          f.CreatePLine(s, KyrSurParam(u0 - 2, c), KyrSurParam(u0 + 2, c)), kUnit};
}

const double kR = std::sqrt(0.5);

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (bool cylinder : {false, true}) {
    const std::string where = cylinder ? "OnCylinder" : "OnPlane";
    auto name = [&](const char* what) { return std::string(what) + where; };
    rows.push_back(
        {name("LineCrossingTwice"),
         cylinder,
         [](KyrGeoFactory& f, KyrSurface* s, double u0) { return ParabolaAndLine(f, s, u0, 0.25); },
         {{0.25, 0.375, Op::kSignPositive, Op::kCrossingTransversal},
          {0.75, 0.625, Op::kSignNegative, Op::kCrossingTransversal}}});
    rows.push_back(
        {name("LineTouchingTheVertex"),
         cylinder,
         [](KyrGeoFactory& f, KyrSurface* s, double u0) { return ParabolaAndLine(f, s, u0, 0.0); },
         {{0.5, 0.5, Op::kSignSameDirection, Op::kCrossingTangent}}});
    rows.push_back(
        {name("LineBelowTheVertex"),
         cylinder,
         [](KyrGeoFactory& f, KyrSurface* s, double u0) { return ParabolaAndLine(f, s, u0, -0.5); },
         {}});
    // The p-line v = 1 meets the parabola at its two ends (x = -1, 1, s = 1/4, 3/4).
    rows.push_back(
        {name("LineThroughBothEnds"),
         cylinder,
         [](KyrGeoFactory& f, KyrSurface* s, double u0) { return ParabolaAndLine(f, s, u0, 1.0); },
         {{0.0, 0.25, Op::kSignPositive, Op::kCrossingTransversal},
          {1.0, 0.75, Op::kSignNegative, Op::kCrossingTransversal}}});
    // The circle u^2 + v^2 = 3/4 at the angle w (axes (r, 0), (0, r)) meets it where
    // x^2 + x^4 = 3/4: x^2 = 1/2, v = 1/2. The circle's tangent (-v, x) against the parabola's
    // (2, 4x) gives the cross product 2x (1 + 2v): negative at x = -sqrt(1/2).
    rows.push_back(
        {name("CircleCrossingTwice"),
         cylinder,
         [](KyrGeoFactory& f, KyrSurface* s, double u0) {
           const double r = std::sqrt(0.75);
           return Made{
               Parabola(f, s, u0, 1, -1),
               f.CreatePCircle(s, KyrSurParam(u0, 0), KyrMathVector2D(r, 0), KyrMathVector2D(0, r)),
               KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(2 * M_PI))};
         },
         {{(1 - kR) / 2, std::atan2(0.5, -kR), Op::kSignNegative, Op::kCrossingTransversal},
          {(1 + kR) / 2, std::atan2(0.5, kR), Op::kSignPositive, Op::kCrossingTransversal}}});
    // v = x^2 and v = 1/2 - x^2 (a = -1/2, b = 3/2) meet at x = -1/2, 1/2: tangents (2, 4x)
    // and (2, -4x), cross product -16 x.
    rows.push_back({name("TwoParabolas"),
                    cylinder,
                    [](KyrGeoFactory& f, KyrSurface* s, double u0) {
                      return Made{Parabola(f, s, u0, 1, -1), Parabola(f, s, u0, -0.5, 1.5), kUnit};
                    },
                    {{0.25, 0.25, Op::kSignPositive, Op::kCrossingTransversal},
                     {0.75, 0.75, Op::kSignNegative, Op::kCrossingTransversal}}});
  }
  return rows;
}

class KyrPCrvPCrvSplineTest : public ::testing::TestWithParam<Row> {};

}  // namespace

// The places on both curves are the roots of the equations, the codes follow the senses of the
// tangents, and the other order of the curves gives the same places and the matching codes.
TEST_P(KyrPCrvPCrvSplineTest, Points_AreTheRootsOfTheCurvesEquations) {
  KyrGeoFactory factory;
  KyrSurface* surface = GetParam().onCylinder
                            ? static_cast<KyrSurface*>(factory.CreateCylinder(
                                  KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 2.0))
                            : factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                                  KyrMathVector(0, 1, 0));
  ASSERT_NE(surface, nullptr);
  const Made made = GetParam().make(factory, surface, GetParam().onCylinder ? 2.0 : 0.0);
  ASSERT_NE(made.spline, nullptr);
  ASSERT_NE(made.other, nullptr);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order == 0 ? "spline first" : "spline second");
    KyrPCurve* curves[2] = {made.spline, made.other};
    const KyrCrvLimits limits[2] = {kUnit, made.otherLimits};
    Op* op = KyrCreateIntersection(&factory, nullptr, curves[order], limits[order],
                                   curves[1 - order], limits[1 - order], 1);
    ForgetOwedMembersMet();
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(op->GetNumberOfConfusions(), 0);
    EXPECT_EQ(op->GetNumberOfMixed(), 0);
    const std::vector<Expected>& points = GetParam().points;
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(points.size()));
    std::vector<Expected> met;
    while (op->NextPoint()) {
      const double onSpline = op->GetCurveParam(made.spline).GetParam();
      const double onOther = op->GetCurveParam(made.other).GetParam();
      met.push_back({onSpline, onOther, op->GetPointSignature(made.spline),
                     op->GetPointCrossing(made.spline)});
      EXPECT_EQ(op->GetPointSignature(made.other), OtherSignature(met.back().signature));
      EXPECT_EQ(op->GetPointCrossing(made.other), met.back().crossing);
    }
    // In the spline's order when it is curve 1; in the other curve's order otherwise.
    if (order == 1)
      std::sort(met.begin(), met.end(),
                [](const Expected& a, const Expected& b) { return a.spline < b.spline; });
    for (std::size_t k = 0; k < points.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(met[k].spline, points[k].spline, 1e-9);
      EXPECT_NEAR(met[k].other, points[k].other, 1e-9);
      EXPECT_EQ(met[k].crossing, points[k].crossing);
      // Curve 2 passing to the left of curve 1 is curve 1 passing to the right of curve 2: the
      // spline's signature does not hang on the order.
      EXPECT_EQ(met[k].signature, points[k].signature);
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, KyrPCrvPCrvSplineTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.name);
                         });

namespace {

struct OverlapRow {
  const char* name;
  std::function<Made(KyrGeoFactory&, KyrPlane*)> make;
  // The confusion's start and end on curve 1 and on curve 2.
  double start1, start2, end1, end2;
};

void PrintTo(const OverlapRow& row, std::ostream* os) { *os << row.name; }

class KyrPCrvPCrvSplineOverlapTest : public ::testing::TestWithParam<OverlapRow> {};

}  // namespace

// Curves that run along each other give one confusion from the lower parameter on curve 1,
// whose ends and mapping are the places where one curve leaves the other, and no point.
TEST_P(KyrPCrvPCrvSplineOverlapTest, Confusion_IsTheCommonStretch) {
  KyrGeoFactory factory;
  KyrPlane* plane =
      factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0));
  const Made made = GetParam().make(factory, plane);
  ASSERT_NE(made.spline, nullptr);
  ASSERT_NE(made.other, nullptr);
  Op* op =
      KyrCreateIntersection(&factory, nullptr, made.spline, kUnit, made.other, made.otherLimits, 1);
  ForgetOwedMembersMet();
  ASSERT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->GetNumberOfPoints(), 0);
  ASSERT_EQ(op->GetNumberOfConfusions(), 1);
  ASSERT_TRUE(op->NextConfusion());
  const KyrCrvLimits on1 = op->GetConfusionLimits(made.spline);
  EXPECT_NEAR(on1.GetLow().GetParam(), GetParam().start1, 1e-9);
  EXPECT_NEAR(on1.GetHigh().GetParam(), GetParam().end1, 1e-9);
  std::unique_ptr<KyrMathSetOfPointsND> mapping(op->GetParamMapping());
  ASSERT_EQ(mapping->GetNumberOfPoints(), 2);
  EXPECT_NEAR(mapping->GetCoord(1, 1), GetParam().start1, 1e-9);
  EXPECT_NEAR(mapping->GetCoord(1, 2), GetParam().start2, 1e-9);
  EXPECT_NEAR(mapping->GetCoord(2, 1), GetParam().end1, 1e-9);
  EXPECT_NEAR(mapping->GetCoord(2, 2), GetParam().end2, 1e-9);
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, KyrPCrvPCrvSplineOverlapTest,
    ::testing::Values(
        // The same parabola, the second one over [1/4, 1] of its parameter.
        OverlapRow{"ParabolaOverItsPart",
                   [](KyrGeoFactory& f, KyrPlane* p) {
                     return Made{Parabola(f, p, 0, 1, -1), Parabola(f, p, 0, 1, -1),
                                 KyrCrvLimits(KyrCrvParam(0.25), KyrCrvParam(1.0))};
                   },
                   0.25, 0.25, 1.0, 1.0},
        // The parabola run the other way, C(1 - t), over [0, 3/4]: the same stretch, mapped
        // to decreasing parameters.
        OverlapRow{"ParabolaAgainstItsReverse",
                   [](KyrGeoFactory& f, KyrPlane* p) {
                     KyrSplineData data(2, 2, {0, 0, 0, 1, 1, 1}, {-1, 1, 0, -1, 1, 1}, {});
                     data.Reverse();
                     return Made{Parabola(f, p, 0, 1, -1), f.CreatePSpline(p, data),
                                 KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(0.75))};
                   },
                   0.25, 0.75, 1.0, 0.0},
        // A straight spline from (0, 0) to (2, 0) and the p-line from (1, 0) to (3, 0).
        OverlapRow{"StraightSplineAlongALine",
                   [](KyrGeoFactory& f, KyrPlane* p) {
                     return Made{
                         f.CreatePSpline(p, KyrSplineData(2, 1, {0, 0, 1, 1}, {0, 0, 2, 0}, {})),
                         f.CreatePLine(p, KyrSurParam(1, 0), KyrSurParam(3, 0)), kUnit};
                   },
                   0.5, 0.0, 1.0, 0.5}),
    [](const ::testing::TestParamInfo<OverlapRow>& info) { return std::string(info.param.name); });

namespace {
struct PoleRow {
  const char* name;
  double v0, v1;  // the latitudes of the p-spline's ends on the meridian
};
void PrintTo(const PoleRow& row, std::ostream* os) { *os << row.name; }
class KyrPCrvPCrvSplinePoleTest : public ::testing::TestWithParam<PoleRow> {};
}  // namespace

// On the sphere of radius 2, the meridian at u = 0 from the south pole to the north pole (its
// point at s at the latitude (s - 1/2) pi) and a quadratic p-spline from (0, v0) bulging to
// u = 1 back to (0, v1): they meet at the spline's two ends, at s = v / pi + 1/2 on the meridian.
// The meridian's ends lie at the poles, where one parameter stops moving the point: the
// tolerance measured in (u, v) must stay the one of the other parameter there.
TEST_P(KyrPCrvPCrvSplinePoleTest, EndsOnAMeridianFromPoleToPole_AreBothFound) {
  const PoleRow& row = GetParam();
  KyrGeoFactory factory;
  KyrSurface* sphere = factory.CreateSphere(KyrMathPoint(0, 0, 0), 2.0);
  ASSERT_NE(sphere, nullptr);
  KyrPCurve* meridian =
      factory.CreatePLine(sphere, KyrSurParam(0, -0.5 * M_PI), KyrSurParam(0, 0.5 * M_PI));
  KyrPCurve* spline = factory.CreatePSpline(
      sphere, KyrSplineData(2, 2, {0, 0, 0, 1, 1, 1},
                            {0, row.v0, 1, 0.5 * (row.v0 + row.v1), 0, row.v1}, {}));
  ASSERT_TRUE(meridian && spline);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order == 0 ? "spline first" : "spline second");
    KyrPCurve* curves[2] = {spline, meridian};
    Op* op =
        KyrCreateIntersection(&factory, nullptr, curves[order], kUnit, curves[1 - order], kUnit, 1);
    ForgetOwedMembersMet();
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(op->GetNumberOfPoints(), 2);
    std::vector<std::pair<double, double>> met;
    while (op->NextPoint())
      met.push_back({op->GetCurveParam(spline).GetParam(), op->GetCurveParam(meridian).GetParam()});
    std::sort(met.begin(), met.end());
    EXPECT_NEAR(met[0].first, 0.0, 1e-9);
    EXPECT_NEAR(met[1].first, 1.0, 1e-9);
    EXPECT_NEAR(met[0].second, row.v0 / M_PI + 0.5, 1e-9);
    EXPECT_NEAR(met[1].second, row.v1 / M_PI + 0.5, 1e-9);
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Latitudes, KyrPCrvPCrvSplinePoleTest,
                         ::testing::Values(PoleRow{"NearTheNorthPole", 0.8632, 1.4202},
                                           PoleRow{"NearTheSouthPole", -1.4202, -0.8632},
                                           PoleRow{"FromTheEquatorUp", 0.0, 1.5},
                                           PoleRow{"AcrossTheEquator", -1.5, 1.5}),
                         [](const ::testing::TestParamInfo<PoleRow>& info) {
                           return std::string(info.param.name);
                         });

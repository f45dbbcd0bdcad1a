// Two p-circles of one plane: crossings, tangent points inside and outside, circles apart or
// nested, the limits of both arcs, and arcs of one circle (in either sense) that overlap or share
// an end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPlane.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot3 = std::sqrt(3.0);

// A circle of the plane z = 0 about (x, y) of radius r; sense -1 turns it clockwise (its second
// axis along -y). Its arc runs over the angles [low, high].
struct Arc {
  double x, y, r;
  double low, high;
  double sense = 1.0;
};

struct Row {
  const char* name;
  Arc first, second;
  std::vector<std::pair<double, double>> hits;  // (x, y) of each point
  bool tangent;
  // Each confusion's ends in space, (x, y) at its start and its end along the first arc.
  std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> confusions;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"TwoCrossings",
     {0, 0, 1, 0, 2 * kPi},
     {1, 0, 1, 0, 2 * kPi},
     {{0.5, -kRoot3 / 2}, {0.5, kRoot3 / 2}},
     false,
     {}},
    {"OneCrossingWithinTheFirstArc",
     {0, 0, 1, 0, kPi},
     {1, 0, 1, 0, 2 * kPi},
     {{0.5, kRoot3 / 2}},
     false,
     {}},
    {"OneCrossingWithinTheSecondArc",
     {0, 0, 1, 0, 2 * kPi},
     {1, 0, 1, kPi, 2 * kPi, -1},
     {{0.5, kRoot3 / 2}},
     false,
     {}},
    {"CrossingAtAnArcEnd",
     {0, 0, 2, 0, kPi / 2},
     {2, 0, 2 * std::sqrt(2.0), 0, 2 * kPi},
     {{0, 2}},
     false,
     {}},
    {"TangentOutside", {0, 0, 1, 0, 2 * kPi}, {3, 0, 2, 0, 2 * kPi}, {{1, 0}}, true, {}},
    {"TangentInside", {0, 0, 2, 0, 2 * kPi}, {1, 0, 1, 0, 2 * kPi}, {{2, 0}}, true, {}},
    {"TangentInsideTheSecond", {1, 0, 1, 0, 2 * kPi}, {0, 0, 2, 0, 2 * kPi}, {{2, 0}}, true, {}},
    {"TangentWithinTolerance",
     {0, 0, 1, 0, 2 * kPi},
     {2.0005, 0, 1, 0, 2 * kPi},
     {{1, 0}},
     true,
     {}},
    {"ApartBeyondTolerance", {0, 0, 1, 0, 2 * kPi}, {2.002, 0, 1, 0, 2 * kPi}, {}, false, {}},
    {"Nested", {0, 0, 2, 0, 2 * kPi}, {0.2, 0, 1, 0, 2 * kPi}, {}, false, {}},
    {"Concentric", {0, 0, 2, 0, 2 * kPi}, {0, 0, 1, 0, 2 * kPi}, {}, false, {}},
    {"OneCircleSharedEnd", {0, 0, 1, 0, kPi / 2}, {0, 0, 1, kPi / 2, kPi}, {{0, 1}}, true, {}},
    {"OneCircleSharedEndOtherSense",
     {0, 0, 1, 0, kPi},
     {0, 0, 1, kPi / 2, kPi, -1},
     {{-1, 0}},
     true,
     {}},
    {"OneCircleBothEndsShared",
     {0, 0, 1, 0, kPi},
     {0, 0, 1, kPi, 2 * kPi},
     {{-1, 0}, {1, 0}},
     true,
     {}},
    {"OneCircleApartArcs", {0, 0, 1, 0, kPi / 2}, {0, 0, 1, kPi, 3 * kPi / 2}, {}, false, {}},
    {"OneCircleOverlap",
     {0, 0, 1, 0, kPi},
     {0, 0, 1, kPi / 2, 3 * kPi / 2},
     {},
     false,
     {{{0, 1}, {-1, 0}}}},
    {"OneCircleOverlapOtherSense",
     {0, 0, 1, 0, kPi},
     {0, 0, 1, kPi, 2 * kPi, -1},
     {},
     false,
     {{{1, 0}, {-1, 0}}}},
    {"OneCircleWithinAFullTurn",
     {0, 0, 1, 0, 2 * kPi},
     {0, 0, 1, kPi / 2, kPi},
     {},
     false,
     {{{0, 1}, {-1, 0}}}},
    {"OneCircleTwoStretches",
     {0, 0, 1, 0, 3 * kPi / 2},
     {0, 0, 1, kPi, 5 * kPi / 2},
     {},
     false,
     {{{1, 0}, {0, 1}}, {{-1, 0}, {0, -1}}}},
};

class KyrPCircleCircleTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrPCircleCircleTest()
      : plane_(MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1))) {}

  // The plane's (u, v) of the point (x, y, 0) and of the vector (x, y, 0).
  KyrSurParam ParamOf(double x, double y) const {
    KyrSurParam param;
    plane_->InvertPoint(KyrMathPoint(x, y, 0), param);
    return param;
  }
  KyrMathVector2D AxisOf(double x, double y) const {
    const KyrSurParam tip = ParamOf(x, y), origin = ParamOf(0, 0);
    return KyrMathVector2D(tip.GetU() - origin.GetU(), tip.GetV() - origin.GetV());
  }
  KyrPCircle* Make(const Arc& arc) {
    return factory_.CreatePCircle(plane_, ParamOf(arc.x, arc.y), AxisOf(arc.r, 0),
                                  AxisOf(0, arc.sense * arc.r));
  }

  KyrGeoFactory factory_;
  KyrPlane* plane_;
};

void ExpectAt(const KyrMathPoint& point, std::pair<double, double> expected, double tolerance) {
  EXPECT_NEAR(point.GetX(), expected.first, tolerance);
  EXPECT_NEAR(point.GetY(), expected.second, tolerance);
}

TEST_P(KyrPCircleCircleTest, Solutions_AreTheCirclesCommonPlacesWithinBothArcs) {
  const Row& row = GetParam();
  KyrPCircle* circles[2] = {Make(row.first), Make(row.second)};
  ASSERT_NE(circles[0], nullptr);
  ASSERT_NE(circles[1], nullptr);
  const KyrCrvLimits limits[2] = {
      KyrCrvLimits(KyrCrvParam(row.first.low), KyrCrvParam(row.first.high)),
      KyrCrvLimits(KyrCrvParam(row.second.low), KyrCrvParam(row.second.high))};
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "second first" : "first first");
    KyrPCircle* a = circles[order];
    KyrPCircle* b = circles[1 - order];
    KyrIntersectionPCrvPCrv* op =
        KyrCreateIntersection(&factory_, nullptr, a, limits[order], b, limits[1 - order], 1);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.hits.size()));
    ASSERT_EQ(op->GetNumberOfConfusions(), static_cast<int>(row.confusions.size()));
    std::vector<std::pair<double, double>> found;
    while (op->NextPoint()) {
      const KyrMathPoint onA = a->EvalPoint(op->GetCurveParam(a));
      const KyrMathPoint onB = b->EvalPoint(op->GetCurveParam(b));
      EXPECT_LT(onA.DistanceTo(onB), row.tangent ? 1e-3 : 1e-9);
      found.emplace_back(onA.GetX(), onA.GetY());
      EXPECT_EQ(op->GetPointCrossing(a), row.tangent
                                             ? KyrIntersectionPCrvPCrv::kCrossingTangent
                                             : KyrIntersectionPCrvPCrv::kCrossingTransversal);
      const short s1 = op->GetPointSignature(a), s2 = op->GetPointSignature(b);
      if (row.tangent)
        EXPECT_EQ(s1, s2);
      else
        EXPECT_EQ(s1 + s2, 3);  // one positive, one negative
    }
    // Each expected point found once, in any order.
    for (const auto& [x, y] : row.hits) {
      const auto near = [&](const std::pair<double, double>& f) {
        return std::hypot(f.first - x, f.second - y) <= 1e-3;
      };
      EXPECT_EQ(std::count_if(found.begin(), found.end(), near), 1) << x << ", " << y;
    }
    if (order == 0) {
      for (const auto& [start, end] : row.confusions) {
        ASSERT_TRUE(op->NextConfusion());
        const KyrCrvLimits onA = op->GetConfusionLimits(a);
        const KyrCrvLimits onB = op->GetConfusionLimits(b);
        ExpectAt(a->EvalPoint(onA.GetLow()), start, 1e-9);
        ExpectAt(a->EvalPoint(onA.GetHigh()), end, 1e-9);
        // The mapping sends each end of the stretch on the first arc to the same place on the
        // second, whatever the second's sense.
        std::unique_ptr<KyrMathSetOfPointsND> mapping(op->GetParamMapping());
        ASSERT_EQ(mapping->GetNumberOfPoints(), 2);
        for (int k = 1; k <= 2; ++k) {
          const KyrMathPoint onFirst = a->EvalPoint(KyrCrvParam(mapping->GetCoord(k, 1)));
          const KyrMathPoint onSecond = b->EvalPoint(KyrCrvParam(mapping->GetCoord(k, 2)));
          EXPECT_LT(onFirst.DistanceTo(onSecond), 1e-9);
        }
        // The stretch's limits on the second arc are those ends.
        const double low = onB.GetLow().GetParam(), high = onB.GetHigh().GetParam();
        EXPECT_NEAR(std::min(low, high), std::min(mapping->GetCoord(1, 2), mapping->GetCoord(2, 2)),
                    1e-12);
        EXPECT_NEAR(std::max(low, high), std::max(mapping->GetCoord(1, 2), mapping->GetCoord(2, 2)),
                    1e-12);
      }
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPCircleCircleTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A p-circle that is an ellipse of space (the section of a cylinder by a plane) against the
// unit circle about the origin: its crossings at their exact places, each once, in both orders;
// an ellipse inside the circle meets it nowhere. The exact places: with y^2 = 1 - x^2 the
// ellipse's equation is a quadratic in x.
TEST_F(KyrPCircleCircleTest, EllipseOfSpace_MeetsACircleAtItsExactCrossings) {
  struct Case {
    const char* name;
    double cx, ax, by;  // centre (cx, 0), half axes ax along x and by along y
    std::vector<std::pair<double, double>> hits;
  };
  // (x - 1/2)^2 + y^2 / 4 = 1: 3/4 x^2 - x - 1/2 = 0, x = (1 - sqrt(5/2)) / (3/2).
  const double x1 = (1 - std::sqrt(2.5)) / 1.5, y1 = std::sqrt(1 - x1 * x1);
  // x^2 / 4 + 4 y^2 = 1: x^2 = 4/5.
  const double x2 = std::sqrt(0.8), y2 = std::sqrt(0.2);
  const Case cases[] = {
      {"OffCentreTwoCrossings", 0.5, 1, 2, {{x1, y1}, {x1, -y1}}},
      {"AcrossFourCrossings", 0, 2, 0.5, {{x2, y2}, {x2, -y2}, {-x2, y2}, {-x2, -y2}}},
      {"InsideNone", 0, 0.5, 0.3, {}},
  };
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(2 * kPi));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrPCircle* circle = Make({0, 0, 1, 0, 2 * kPi});
    KyrPCircle* ellipse =
        factory_.CreatePCircle(plane_, ParamOf(c.cx, 0), AxisOf(c.ax, 0), AxisOf(0, c.by));
    for (int order = 0; order < 2; ++order) {
      KyrPCircle* a = order ? ellipse : circle;
      KyrPCircle* b = order ? circle : ellipse;
      KyrIntersectionPCrvPCrv* op =
          KyrCreateIntersection(&factory_, nullptr, a, whole, b, whole, 1);
      ASSERT_EQ(op->Run(), 0);
      EXPECT_EQ(op->GetNumberOfConfusions(), 0);
      std::vector<std::pair<double, double>> found;
      while (op->NextPoint()) {
        const KyrMathPoint onA = a->EvalPoint(op->GetCurveParam(a));
        EXPECT_LT(onA.DistanceTo(b->EvalPoint(op->GetCurveParam(b))), 1e-9);
        EXPECT_EQ(op->GetPointCrossing(a), KyrIntersectionPCrvPCrv::kCrossingTransversal);
        found.emplace_back(onA.GetX(), onA.GetY());
      }
      EXPECT_EQ(found.size(), c.hits.size()) << order;
      for (const auto& [x, y] : c.hits) {
        const auto near = [&](const std::pair<double, double>& f) {
          return std::hypot(f.first - x, f.second - y) <= 1e-9;
        };
        EXPECT_EQ(std::count_if(found.begin(), found.end(), near), 1) << x << ", " << y;
      }
      op->Remove();
    }
  }
}

}  // namespace

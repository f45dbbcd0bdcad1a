// Global nearest points on splines: a point and a stretch (the parabola whose middle is a local
// farthest point, the quarter and the full rational circle, limits that leave the foot out, an
// unclamped knot vector) and two stretches (a circle and a line, two circles apart, crossing,
// skew lines, the nearest pair at two ends), in the plane of a p-spline and in space.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCrvLimits.h"
#include "KyrDistanceMinCrvCrv.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtCrv.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrProjectionPtCrv.h"
#include "KyrSplineData.h"
#include "KyrSplineDistance.h"

namespace {

const double kHalfRoot2 = std::sqrt(0.5);

// y = x^2 for x in [-1, 1] at t in [0, 1] (x = 2t - 1): a Bezier piece of the (u, v) plane.
KyrSplineData Parabola() {
  return KyrSplineData(2, 2, {0, 0, 0, 1, 1, 1}, {-1, 1, 0, -1, 1, 1}, {});
}

// The circle of radius r about z at height h, four rational quarters over [0, 4].
KyrSplineData Circle(double r, double h, double cx = 0.0) {
  const double w = kHalfRoot2;
  const double xy[9][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                           {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  std::vector<double> poles;
  for (const auto& p : xy) {
    poles.push_back(cx + r * p[0]);
    poles.push_back(r * p[1]);
    poles.push_back(h);
  }
  return KyrSplineData(3, 2, {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}, poles,
                       {1, w, 1, w, 1, w, 1, w, 1});
}

// The segment from a to b run unevenly: a cubic with poles at 0, 0.1, 0.7 and 1 of the way.
KyrSplineData Segment(const double* a, const double* b) {
  std::vector<double> poles;
  for (double f : {0.0, 0.1, 0.7, 1.0})
    for (int c = 0; c < 3; ++c) poles.push_back(a[c] + f * (b[c] - a[c]));
  return KyrSplineData(3, 3, {0, 0, 0, 0, 1, 1, 1, 1}, poles, {});
}

std::vector<double> PointAt(const KyrSplineData& data, double t) {
  std::vector<double> out(3 * data.GetDimension());
  data.Eval(t, 0, out.data());
  out.resize(data.GetDimension());
  return out;
}

double Gap(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0.0;
  for (size_t c = 0; c < a.size(); ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
  return std::sqrt(sum);
}

struct PointRow {
  const char* name;
  KyrSplineData data;
  double low, high;
  std::vector<double> point;
  double distance;
  // The expected nearest points (any of them may be answered).
  std::vector<std::vector<double>> nearest;
};

void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrSplineNearestToPointTest : public ::testing::TestWithParam<PointRow> {};

TEST_P(KyrSplineNearestToPointTest, GlobalNearestPoint_ExactDistanceAndFoot) {
  const PointRow& row = GetParam();
  double param = -99.0;
  const double distance =
      KyrSplineDistance::NearestToPoint(row.data, row.low, row.high, row.point.data(), param);
  EXPECT_NEAR(distance, row.distance, 1e-12);
  EXPECT_GE(param, std::min(row.low, row.high) - 1e-15);
  EXPECT_LE(param, std::max(row.low, row.high) + 1e-15);
  const std::vector<double> foot = PointAt(row.data, param);
  EXPECT_NEAR(Gap(foot, row.point), distance, 1e-12);
  if (row.nearest.empty()) return;
  double nearestGap = 1e300;
  for (const auto& expected : row.nearest) nearestGap = std::min(nearestGap, Gap(foot, expected));
  EXPECT_LT(nearestGap, 1e-7);
}

const double kRootHalf = std::sqrt(0.5);
const double kPi = std::acos(-1.0);
const double kCos200 = std::cos(200.0 * kPi / 180.0), kSin200 = std::sin(200.0 * kPi / 180.0);

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSplineNearestToPointTest,
    ::testing::Values(
        // d^2 = x^2 + (x^2 - 1)^2 is largest at x = 0 and least at x^2 = 1/2.
        PointRow{"parabola, two feet beside a farthest middle",
                 Parabola(),
                 0,
                 1,
                 {0, 1},
                 std::sqrt(0.75),
                 {{-kRootHalf, 0.5}, {kRootHalf, 0.5}}},
        PointRow{"parabola, below its vertex", Parabola(), 0, 1, {0, -2}, 2.0, {{0, 0}}},
        // The feet x^2 = 3/2 lie beyond the stretch: the ends are nearest.
        PointRow{"parabola, feet beyond the stretch",
                 Parabola(),
                 1,
                 0,
                 {0, 2},
                 std::sqrt(2.0),
                 {{-1, 1}, {1, 1}}},
        PointRow{"parabola, limited to its right half",
                 Parabola(),
                 0.5,
                 1,
                 {-1, 1},
                 std::sqrt(2.0),
                 {{0, 0}}},
        PointRow{"circle, a point off the axis",
                 Circle(2, 1),
                 0,
                 4,
                 {3 * kCos200, 3 * kSin200, 5},
                 std::sqrt(1.0 + 16.0),
                 {{2 * kCos200, 2 * kSin200, 1}}},
        PointRow{"circle, the first quarter only",
                 Circle(2, 1),
                 0,
                 1,
                 {-3, -0.1, 1},
                 Gap({-3, -0.1, 1}, {0, 2, 1}),
                 {{0, 2, 1}}},
        PointRow{"circle, on the axis: every point at one distance",
                 Circle(2, 1),
                 0,
                 4,
                 {0, 0, 4},
                 std::sqrt(13.0),
                 {}},
        // Unclamped knots: the domain [2, 5] of a quadratic with poles on a line y = x.
        PointRow{"unclamped quadratic on a line",
                 KyrSplineData(2, 2, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, {}),
                 2,
                 5,
                 {2, 1},
                 kRootHalf,
                 {{1.5, 1.5}}},
        PointRow{"a stretch of no length",
                 Parabola(),
                 0.75,
                 0.75,
                 {0, 0},
                 std::sqrt(0.25 + 0.0625),
                 {{0.5, 0.25}}}),
    [](const ::testing::TestParamInfo<PointRow>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

struct PairRow {
  const char* name;
  KyrSplineData a;
  double lowA, highA;
  KyrSplineData b;
  double lowB, highB;
  double distance;
  std::vector<double> nearestA, nearestB;  // empty: any pair at that distance
};

void PrintTo(const PairRow& row, std::ostream* os) { *os << row.name; }

class KyrSplineNearestBetweenTest : public ::testing::TestWithParam<PairRow> {};

TEST_P(KyrSplineNearestBetweenTest, GlobalNearestPair_ExactDistanceAndPoints) {
  const PairRow& row = GetParam();
  double s = -99.0, t = -99.0;
  const double distance = KyrSplineDistance::NearestBetween(row.a, row.lowA, row.highA, row.b,
                                                            row.lowB, row.highB, s, t);
  EXPECT_NEAR(distance, row.distance, 1e-11);
  const std::vector<double> pa = PointAt(row.a, s);
  const std::vector<double> pb = PointAt(row.b, t);
  EXPECT_NEAR(Gap(pa, pb), distance, 1e-12);
  if (!row.nearestA.empty()) {
    EXPECT_LT(Gap(pa, row.nearestA), 1e-6);
    EXPECT_LT(Gap(pb, row.nearestB), 1e-6);
  }
}

const double kOrigin[3] = {0, 0, 0}, kX[3] = {1, 0, 0};
const double kCrossFrom[3] = {0.5, -1, 1}, kCrossTo[3] = {0.5, 1, 1};
const double kBesideFrom[3] = {3, -1, 0}, kBesideTo[3] = {3, 1, 0};
const double kUpFrom[3] = {3, 1, 0}, kUpTo[3] = {3, 5, 0};
const double kChordFrom[3] = {-3, 0.5, 1}, kChordTo[3] = {3, 0.5, 1};

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSplineNearestBetweenTest,
    ::testing::Values(PairRow{"circle and a line beside it",
                              Circle(2, 0),
                              0,
                              4,
                              Segment(kBesideFrom, kBesideTo),
                              0,
                              1,
                              1.0,
                              {2, 0, 0},
                              {3, 0, 0}},
                      // Circles of radii 1 and 3 whose centres are 5 apart: 5 - 1 - 3.
                      PairRow{"two circles apart",
                              Circle(1, 0),
                              0,
                              4,
                              Circle(3, 0, 5),
                              0,
                              4,
                              1.0,
                              {1, 0, 0},
                              {2, 0, 0}},
                      PairRow{"a chord crosses the circle",
                              Circle(2, 1),
                              0,
                              4,
                              Segment(kChordFrom, kChordTo),
                              0,
                              1,
                              0.0,
                              {},
                              {}},
                      PairRow{"skew segments",
                              Segment(kOrigin, kX),
                              0,
                              1,
                              Segment(kCrossFrom, kCrossTo),
                              0,
                              1,
                              1.0,
                              {0.5, 0, 0},
                              {0.5, 0, 1}},
                      // The segment's end (3, 1) and its foot inside the quarter arc.
                      PairRow{"an end against the inside of the other",
                              Circle(1, 0, 0),
                              0,
                              1,
                              Segment(kUpFrom, kUpTo),
                              0,
                              1,
                              std::sqrt(10.0) - 1.0,
                              {3 / std::sqrt(10.0), 1 / std::sqrt(10.0), 0},
                              {3, 1, 0}},
                      PairRow{"one circle: a quarter against the opposite quarter",
                              Circle(2, 0),
                              0,
                              1,
                              Circle(2, 0),
                              2,
                              3,
                              2 * std::sqrt(2.0),
                              {},
                              {}}),
    [](const ::testing::TestParamInfo<PairRow>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

struct FeetRow {
  const char* name;
  KyrSplineData data;
  double low, high;
  std::vector<double> point;
  std::vector<double> direction;  // empty: orthogonal
  std::vector<double> feet;
};

void PrintTo(const FeetRow& row, std::ostream* os) { *os << row.name; }

class KyrSplineFeetTest : public ::testing::TestWithParam<FeetRow> {};

TEST_P(KyrSplineFeetTest, EveryFoot_InParameterOrder) {
  const FeetRow& row = GetParam();
  std::vector<double> feet{-7.0};
  KyrSplineDistance::Feet(row.data, row.low, row.high, row.point.data(),
                          row.direction.empty() ? nullptr : row.direction.data(), feet);
  ASSERT_EQ(feet.size(), row.feet.size());
  for (size_t i = 0; i < feet.size(); ++i) EXPECT_NEAR(feet[i], row.feet[i], 1e-10) << i;
}

const double kLeftFoot = (1.0 - std::sqrt(0.5)) / 2, kRightFoot = (1.0 + std::sqrt(0.5)) / 2;

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSplineFeetTest,
    ::testing::Values(
        // x^2 = 1/2 (the nearest) and x = 0 (the farthest between them).
        FeetRow{"parabola, three feet", Parabola(), 0, 1, {0, 1}, {}, {kLeftFoot, 0.5, kRightFoot}},
        FeetRow{"parabola, the vertex alone", Parabola(), 0, 1, {0, 0.25}, {}, {0.5}},
        FeetRow{"parabola, a foot at the start of the limits",
                Parabola(),
                0.5,
                1,
                {0, 1},
                {},
                {0.5, kRightFoot}},
        FeetRow{"circle, its centre: the start alone", Circle(2, 1), 0, 4, {0, 0, 1}, {}, {0}},
        // Angle 0 at both ends of the closed circle, and angle pi across.
        FeetRow{"circle, a point beside it", Circle(2, 1), 0, 4, {3, 0, 1}, {}, {0, 2, 4}},
        FeetRow{"circle, a line across it", Circle(2, 0), 0, 4, {0, 5, 0}, {0, -3, 0}, {1, 3}},
        FeetRow{"circle, a line above it", Circle(2, 0), 0, 4, {0, 0, 5}, {1, 0, 0}, {0, 2, 4}},
        FeetRow{
            "a direction on a spline of the plane: none", Parabola(), 0, 1, {0, 1}, {1, 0, 0}, {}}),
    [](const ::testing::TestParamInfo<FeetRow>& info) {
      std::string name;
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

// The projection operator on a B-spline curve: every foot, the nearest first; along a
// direction, the curve's points on the line through the point.
TEST(KyrSplineDistanceRules, ProjectionOnABSplineCurve_EveryFootNearestFirst) {
  KyrGeoFactory factory;
  KyrBSplineCurve* parabola = factory.CreateBSplineCurve(
      KyrSplineData(3, 2, {0, 0, 0, 1, 1, 1}, {-1, 1, 0, 0, -1, 0, 1, 1, 0}, {}));
  ASSERT_NE(parabola, nullptr);
  struct Row {
    const char* name;
    KyrMathPoint point;
    KyrMathVector direction;  // null: orthogonal
    std::vector<double> distances;
    std::vector<double> params;  // in the order answered (-1: either of two)
  };
  const std::vector<Row> rows = {
      {"orthogonal, three feet",
       KyrMathPoint(0, 1, 0),
       KyrMathVector(),
       {std::sqrt(0.75), std::sqrt(0.75), 1.0},
       {kLeftFoot, kRightFoot, 0.5}},
      {"along y onto one point", KyrMathPoint(0.5, 5, 0), KyrMathVector(0, -1, 0), {4.75}, {0.75}},
      {"along x onto two points",
       KyrMathPoint(0, 0.25, 0),
       KyrMathVector(1, 0, 0),
       {0.5, 0.5},
       {0.25, 0.75}},
      {"along z, a line that misses the curve",
       KyrMathPoint(0.5, 0.3, 0),
       KyrMathVector(0, 0, 1),
       {},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyrMathDirection direction(row.direction);
    KyrProjectionPtCrv* op =
        KyrCreateProjection(&factory, nullptr, row.point, parabola, nullptr,
                            row.direction.Norm() > 0 ? &direction : nullptr, 1);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfSolutions(), static_cast<int>(row.distances.size()));
    op->Beginning();
    for (size_t i = 0; i < row.distances.size(); ++i) {
      ASSERT_TRUE(op->Next());
      EXPECT_NEAR(op->GetDistance(), row.distances[i], 1e-12);
      EXPECT_NEAR(op->GetParam().GetParam(), row.params[i], 1e-10);
      EXPECT_NEAR(op->GetMathPoint().DistanceTo(row.point), row.distances[i], 1e-12);
    }
    EXPECT_FALSE(op->Next());
    op->Remove();
  }
}

// The inclusion of a point in a B-spline circle: a solution at the global nearest point when
// within the tolerance, inside the limits; none beyond the tolerance or outside the limits.
TEST(KyrSplineDistanceRules, InclusionInABSplineCurve_WithinTheToleranceOfTheNearestPoint) {
  KyrGeoFactory factory;
  KyrBSplineCurve* circle = factory.CreateBSplineCurve(Circle(2, 0));
  ASSERT_NE(circle, nullptr);
  struct Row {
    const char* name;
    KyrMathPoint point;
    double low, high;  // limits; low > high: none set
    bool included;
    double distance;
  };
  const double off = 2.0 + 0.05;
  const std::vector<Row> rows = {
      {"on the circle at angle 200", KyrMathPoint(2 * kCos200, 2 * kSin200, 0), 1, 0, true, 0.0},
      {"0.05 off, tolerance 0.1", KyrMathPoint(off * kCos200, off * kSin200, 0), 1, 0, true, 0.05},
      {"0.2 off", KyrMathPoint(2.2 * kCos200, 2.2 * kSin200, 0), 1, 0, false, 0.0},
      {"on the circle outside the first quarter's limits",
       KyrMathPoint(2 * kCos200, 2 * kSin200, 0), 0, 1, false, 0.0},
      {"near the first quarter's end", KyrMathPoint(0.0, 2.05, 0), 0, 1, true, 0.05},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrInclusionPtCrv* op = KyrCreateInclusion(&factory, nullptr, row.point, circle, 0.1, 1);
    if (row.low <= row.high)
      op->SetLimits(KyrCrvLimits(KyrCrvParam(row.low), KyrCrvParam(row.high)));
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), row.included ? 1 : 0);
    if (row.included) {
      ASSERT_TRUE(op->Next());
      EXPECT_NEAR(op->GetDistance(), row.distance, 1e-12);
      EXPECT_NEAR(op->GetMathPoint().DistanceTo(row.point), row.distance, 1e-12);
    }
    op->Remove();
  }
}

// An edge curve whose reference is the B-spline circle, run backwards at half speed (the
// spline's parameter 4 - t / 2): the operators read the spline through the map and answer the
// edge curve's own parameters.
TEST(KyrSplineDistanceRules, EdgeCurveOverABSpline_AnswersInItsOwnParameter) {
  KyrGeoFactory factory;
  KyrBSplineCurve* circle = factory.CreateBSplineCurve(Circle(2, 0));
  ASSERT_NE(circle, nullptr);
  KyrEdgeCurve* edge = factory.CreateEdgeCurve(circle, KyrMapX(-0.5, 4.0));
  ASSERT_NE(edge, nullptr);

  KyrDistanceMinPtCrv* nearest =
      KyrCreateDistanceMin(&factory, nullptr, KyrMathPoint(-5, 0, 0), edge, 1);
  ASSERT_EQ(nearest->Run(), 0);
  EXPECT_NEAR(nearest->GetDistance(), 3.0, 1e-12);
  EXPECT_NEAR(nearest->GetParam().GetParam(), 4.0, 1e-9);  // the spline's 2
  // Limited to the edge curve's [6, 8], the spline's first quarter [0, 1].
  nearest->SetLimits(KyrCrvLimits(KyrCrvParam(6.0), KyrCrvParam(8.0)));
  ASSERT_EQ(nearest->Run(), 0);
  EXPECT_NEAR(nearest->GetDistance(), std::sqrt(29.0), 1e-12);
  EXPECT_NEAR(nearest->GetParam().GetParam(), 6.0, 1e-12);
  nearest->Remove();

  // The feet of (3, 0, 0): the spline's 0 and 4 (edge 8 and 0, distance 1), and its 2 (edge 4).
  KyrProjectionPtCrv* feet =
      KyrCreateProjection(&factory, nullptr, KyrMathPoint(3, 0, 0), edge, nullptr, nullptr, 1);
  ASSERT_EQ(feet->Run(), 0);
  ASSERT_EQ(feet->GetNumberOfSolutions(), 3);
  // The two nearest at one distance, in either order (their distances round apart).
  std::vector<double> params;
  feet->Beginning();
  for (double distance : {1.0, 1.0, 5.0}) {
    ASSERT_TRUE(feet->Next());
    EXPECT_NEAR(feet->GetDistance(), distance, 1e-12);
    params.push_back(feet->GetParam().GetParam());
  }
  std::sort(params.begin(), params.begin() + 2);
  EXPECT_NEAR(params[0], 0.0, 1e-9);
  EXPECT_NEAR(params[1], 8.0, 1e-9);
  EXPECT_NEAR(params[2], 4.0, 1e-9);
  feet->Remove();

  KyrInclusionPtCrv* in =
      KyrCreateInclusion(&factory, nullptr, KyrMathPoint(0, 2.05, 0), edge, 0.1, 1);
  ASSERT_EQ(in->Run(), 0);
  ASSERT_EQ(in->GetNumberOfPoints(), 1);
  ASSERT_TRUE(in->Next());
  EXPECT_NEAR(in->GetParam().GetParam(), 6.0, 1e-9);  // the spline's 1
  EXPECT_NEAR(in->GetDistance(), 0.05, 1e-12);
  in->Remove();

  // Against a line, through the edge curve: the nearest pair at the edge curve's 8 (spline 0).
  KyrLine* line = factory.CreateLine(KyrMathPoint(3, -4, 0), KyrMathPoint(3, 4, 0));
  KyrDistanceMinCrvCrv* pair = KyrCreateDistanceMin(&factory, nullptr, edge, line, 1);
  ASSERT_EQ(pair->Run(), 0);
  EXPECT_NEAR(pair->GetDistance(), 1.0, 1e-12);
  const double atEdge = pair->GetParam(1).GetParam();
  EXPECT_TRUE(std::fabs(atEdge - 8.0) < 1e-6 || std::fabs(atEdge) < 1e-6) << atEdge;
  EXPECT_NEAR(pair->GetParam(2).GetParam(), 0.5, 1e-9);
  pair->Remove();
}

TEST(KyrSplineDistanceRules, SplinesOfTwoDimensions_NoAnswer) {
  double s = 7.0, t = 8.0;
  EXPECT_EQ(KyrSplineDistance::NearestBetween(Parabola(), 0, 1, Circle(1, 0), 0, 4, s, t), -1.0);
  EXPECT_EQ(s, 7.0);
  EXPECT_EQ(t, 8.0);
}

// The minimum-distance operators take B-spline curves: a point and the circle limited to a
// quarter, the circle and a line (its own parameter given back), two circles.
TEST(KyrSplineDistanceRules, DistanceOperatorsOnBSplineCurves_GlobalAnswer) {
  KyrGeoFactory factory;
  KyrBSplineCurve* circle = factory.CreateBSplineCurve(Circle(2, 0));
  ASSERT_NE(circle, nullptr);
  KyrDistanceMinPtCrv* toPoint =
      KyrCreateDistanceMin(&factory, nullptr, KyrMathPoint(-5, 0, 0), circle, 1);
  ASSERT_EQ(toPoint->Run(), 0);
  EXPECT_NEAR(toPoint->GetDistance(), 3.0, 1e-12);
  EXPECT_NEAR(toPoint->GetParam().GetParam(), 2.0, 1e-9);
  toPoint->SetLimits(KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0)));
  ASSERT_EQ(toPoint->Run(), 0);
  EXPECT_NEAR(toPoint->GetDistance(), std::sqrt(29.0), 1e-12);
  EXPECT_NEAR(toPoint->GetParam().GetParam(), 1.0, 1e-12);
  toPoint->Remove();

  // The line x = 3 run from (3, -4, 0) at 0 to (3, 4, 0) at 1: nearest at 0.5 on it.
  KyrLine* line = factory.CreateLine(KyrMathPoint(3, -4, 0), KyrMathPoint(3, 4, 0));
  for (bool lineFirst : {false, true}) {
    SCOPED_TRACE(lineFirst ? "line first" : "circle first");
    KyrDistanceMinCrvCrv* op = lineFirst ? KyrCreateDistanceMin(&factory, nullptr, line, circle, 1)
                                         : KyrCreateDistanceMin(&factory, nullptr, circle, line, 1);
    op->SetTolerance(1.5);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_TRUE(op->HasSolution());
    EXPECT_NEAR(op->GetDistance(), 1.0, 1e-12);
    EXPECT_NEAR(op->GetParam(lineFirst ? 1 : 2).GetParam(), 0.5, 1e-9);
    const KyrMathPoint onCircle = op->GetMathPoint(lineFirst ? 2 : 1);
    EXPECT_NEAR(onCircle.GetX(), 2.0, 1e-9);
    EXPECT_NEAR(onCircle.GetY(), 0.0, 1e-6);
    op->Remove();
  }
  KyrBSplineCurve* far = factory.CreateBSplineCurve(Circle(1, 0, 10));
  KyrDistanceMinCrvCrv* circles = KyrCreateDistanceMin(&factory, nullptr, circle, far, 1);
  circles->SetTolerance(1.0);
  ASSERT_EQ(circles->Run(), 0);
  EXPECT_NEAR(circles->GetDistance(), 7.0, 1e-12);
  EXPECT_FALSE(circles->HasSolution());
  circles->Remove();
}

}  // namespace

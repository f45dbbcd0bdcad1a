// P-curve/p-curve intersection beyond two p-lines of a plane. On one cylinder: the segments of
// its development (R u, v), so that parallels, meridians and helices cross where they do on the
// cylinder, lengths are those of space at any radius, and the two sides of the seam are apart.
// On one plane, a p-line and a p-circle: two crossings, a tangent point, none, by the tolerance
// along the line, within the limits of both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrCylinder.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrMathAxis.h"
#include "KyrMathVector2D.h"
#include "KyrPCircle.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSphere.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Row {
  const char* name;
  double radius;
  double first[4], second[4];  // (u0, v0, u1, v1) of each p-line
  int points, confusions;
  double at1, at2;  // the point's parameters on each p-line (when one point)
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"ParallelMeetsTheSeamAtItsStart", 1, {0, 2, 2 * kPi, 2}, {0, 1, 0, 3}, 1, 0, 0, 0.5},
    {"ParallelMeetsTheSeamAtItsEnd", 1, {0, 2, 2 * kPi, 2}, {2 * kPi, 1, 2 * kPi, 3}, 1, 0, 1, 0.5},
    {"HelixCrossesAMeridian", 1, {0, 0, kPi, 2}, {kPi / 2, -1, kPi / 2, 3}, 1, 0, 0.5, 0.5},
    {"HelixCrossesAParallel", 3, {0, 0, kPi, 2}, {0, 1.5, 2 * kPi, 1.5}, 1, 0, 0.75, 0.375},
    {"ParallelsApart", 1, {0, 2, kPi, 2}, {0, 2.5, kPi, 2.5}, 0, 0, 0, 0},
    {"ParallelsOverlap", 1, {0, 2, kPi, 2}, {kPi / 2, 2, 3 * kPi / 2, 2}, 0, 1, 0, 0},
    {"ParallelsWithinResolution", 2, {0, 2, kPi, 2}, {0, 2.0005, kPi, 2.0005}, 0, 1, 0, 0},
    {"ParallelsBeyondResolution", 2, {0, 2, kPi, 2}, {0, 2.002, kPi, 2.002}, 0, 0, 0, 0},
    // Meridians 0.0004 apart in angle are 0.0008 apart on a cylinder of radius 2, within the
    // resolution; 0.001 apart in angle they are 0.002 apart, beyond it.
    {"MeridiansWithinResolution", 2, {0.5, 0, 0.5, 1}, {0.5004, 0, 0.5004, 1}, 0, 1, 0, 0},
    {"MeridiansBeyondResolution", 2, {0.5, 0, 0.5, 1}, {0.501, 0, 0.501, 1}, 0, 0, 0, 0},
};

class KyrPCrvPCrvCylinderTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrCylinder* MakeCylinder(double radius) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    return factory_.CreateCylinder(axis, radius);
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrPCrvPCrvCylinderTest, Solutions_AreThoseOfTheDevelopment) {
  const Row& row = GetParam();
  KyrCylinder* cylinder = MakeCylinder(row.radius);
  ASSERT_NE(cylinder, nullptr);
  KyrPLine* first = factory_.CreatePLine(cylinder, KyrSurParam(row.first[0], row.first[1]),
                                         KyrSurParam(row.first[2], row.first[3]));
  KyrPLine* second = factory_.CreatePLine(cylinder, KyrSurParam(row.second[0], row.second[1]),
                                          KyrSurParam(row.second[2], row.second[3]));
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(1.0));
  KyrIntersectionPCrvPCrv* op =
      KyrCreateIntersection(&factory_, nullptr, first, whole, second, whole, 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfPoints(), row.points);
  EXPECT_EQ(op->GetNumberOfConfusions(), row.confusions);
  if (row.points == 1) {
    ASSERT_TRUE(op->NextPoint());
    const double t1 = op->GetCurveParam(first).GetParam();
    const double t2 = op->GetCurveParam(second).GetParam();
    EXPECT_NEAR(t1, row.at1, 1e-9);
    EXPECT_NEAR(t2, row.at2, 1e-9);
    // The same place of space on both.
    EXPECT_LT(first->EvalPoint(KyrCrvParam(t1)).DistanceTo(second->EvalPoint(KyrCrvParam(t2))),
              1e-9);
  }
  op->Remove();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPCrvPCrvCylinderTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// P-lines on two cylinders, or on another elementary surface, are refused.
TEST_F(KyrPCrvPCrvCylinderTest, OtherSurfaces_AreRefused) {
  KyrCylinder* one = MakeCylinder(1);
  KyrCylinder* other = MakeCylinder(1);
  KyrPLine* a = factory_.CreatePLine(one, KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrPLine* b = factory_.CreatePLine(other, KyrSurParam(0, 1), KyrSurParam(1, 0));
  KyrMathAxis axis;
  KyrPLine* c =
      factory_.CreatePLine(factory_.CreateSphere(axis, 1), KyrSurParam(0, 0), KyrSurParam(1, 1));
  KyrPLine* d = factory_.CreatePLine(c->GetSurface(), KyrSurParam(0, 1), KyrSurParam(1, 0));
  const KyrCrvLimits whole(KyrCrvParam(0.0), KyrCrvParam(1.0));
  for (auto [p, q] : {std::pair{a, b}, std::pair{c, d}})
    EXPECT_EQ(GeoOpsErrorOf([&] {
                KyrCreateIntersection(&factory_, nullptr, p, whole, q, whole, 1)->Remove();
              }),
              KyrGeoOperatorsError::kUnsupportedOperands);
}

// The unit circle of the plane z = 0 ((u, v) = (x, y)), angle 0 along x, against segments.
struct CircleRow {
  const char* name;
  double segment[4];                            // (u0, v0, u1, v1)
  double arcLow, arcHigh;                       // the p-circle's limits (angles)
  std::vector<std::pair<double, double>> hits;  // (x, y) of each point, by the segment's order
  bool tangent;
};

void PrintTo(const CircleRow& row, std::ostream* os) { *os << row.name; }

const CircleRow kCircleRows[] = {
    {"ThroughTheCentre", {-2, 0, 2, 0}, 0, 2 * kPi, {{-1, 0}, {1, 0}}, false},
    {"Chord",
     {2, 0.5, -2, 0.5},
     0,
     2 * kPi,
     {{std::sqrt(0.75), 0.5}, {-std::sqrt(0.75), 0.5}},
     false},
    {"EndsOnTheCircle", {0, 0, 0, 1}, 0, 2 * kPi, {{0, 1}}, false},
    {"OneWithinTheArc", {-2, 0.5, 2, 0.5}, kPi / 2, 3 * kPi / 2, {{-std::sqrt(0.75), 0.5}}, false},
    {"ArcEndOnTheLine", {-2, 0, 2, 0}, 0, kPi / 2, {{1, 0}}, false},
    {"Tangent", {-2, 1, 2, 1}, 0, 2 * kPi, {{0, 1}}, true},
    {"TangentWithinTolerance", {-2, -1.0005, 2, -1.0005}, 0, 2 * kPi, {{0, -1}}, true},
    {"ApartBeyondTolerance", {-2, 1.002, 2, 1.002}, 0, 2 * kPi, {}, false},
    // A whole turn whose seam lies within the tolerance of the tangent line: the touch is the
    // seam's point, on either side of the exact touch; a segment that stops between the exact
    // touch and the seam does not reach it. A seam farther off leaves the exact touch.
    {"TangentBesideTheSeam",
     {-2, 1, 2, 1},
     kPi / 2 + 0.01,
     kPi / 2 + 0.01 + 2 * kPi,
     {{-std::sin(0.01), std::cos(0.01)}},
     true},
    {"TangentBesideTheSeamOnTheOtherSide",
     {-2, 1, 2, 1},
     kPi / 2 - 0.01,
     kPi / 2 - 0.01 + 2 * kPi,
     {{std::sin(0.01), std::cos(0.01)}},
     true},
    {"TangentBesideTheSeamBeyondTheSegment",
     {2, 1, -0.005, 1},
     kPi / 2 + 0.01,
     kPi / 2 + 0.01 + 2 * kPi,
     {},
     false},
    {"TangentFarFromTheSeam",
     {-2, 1, 2, 1},
     kPi / 2 + 0.1,
     kPi / 2 + 0.1 + 2 * kPi,
     {{0, 1}},
     true},
    {"Inside", {-0.5, 0, 0.5, 0}, 0, 2 * kPi, {}, false},
};

class KyrPCrvPCircleTest : public ::testing::TestWithParam<CircleRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrPCrvPCircleTest, LineAndCircle_CrossOrTouchWithinBothLimits) {
  const CircleRow& row = GetParam();
  KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
  KyrSurParam centre;
  plane->InvertPoint(KyrMathPoint(0, 0, 0), centre);
  KyrSurParam east, north;
  plane->InvertPoint(KyrMathPoint(1, 0, 0), east);
  plane->InvertPoint(KyrMathPoint(0, 1, 0), north);
  auto uv = [&](double x, double y) {
    KyrSurParam p;
    plane->InvertPoint(KyrMathPoint(x, y, 0), p);
    return p;
  };
  KyrPCircle* circle = factory_.CreatePCircle(
      plane, centre, KyrMathVector2D(east.GetU() - centre.GetU(), east.GetV() - centre.GetV()),
      KyrMathVector2D(north.GetU() - centre.GetU(), north.GetV() - centre.GetV()));
  KyrPLine* line = factory_.CreatePLine(plane, uv(row.segment[0], row.segment[1]),
                                        uv(row.segment[2], row.segment[3]));
  ASSERT_NE(circle, nullptr);
  ASSERT_NE(line, nullptr);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "circle first" : "line first");
    const KyrCrvLimits lineLimits(KyrCrvParam(0.0), KyrCrvParam(1.0));
    const KyrCrvLimits arcLimits(KyrCrvParam(row.arcLow), KyrCrvParam(row.arcHigh));
    KyrPCurve* first = order ? static_cast<KyrPCurve*>(circle) : line;
    KyrPCurve* second = order ? static_cast<KyrPCurve*>(line) : circle;
    KyrIntersectionPCrvPCrv* op =
        KyrCreateIntersection(&factory_, nullptr, first, order ? arcLimits : lineLimits, second,
                              order ? lineLimits : arcLimits, 1);
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfConfusions(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.hits.size()));
    std::vector<std::pair<double, double>> found;
    while (op->NextPoint()) {
      const KyrMathPoint onLine = line->EvalPoint(op->GetCurveParam(line));
      const KyrMathPoint onCircle = circle->EvalPoint(op->GetCurveParam(circle));
      EXPECT_LT(onLine.DistanceTo(onCircle), row.tangent ? 1e-3 : 1e-9);
      found.emplace_back(onCircle.GetX(), onCircle.GetY());
      const short crossing = op->GetPointCrossing(line);
      EXPECT_EQ(crossing, row.tangent ? KyrIntersectionPCrvPCrv::kCrossingTangent
                                      : KyrIntersectionPCrvPCrv::kCrossingTransversal);
      const short s1 = op->GetPointSignature(line), s2 = op->GetPointSignature(circle);
      if (row.tangent)
        EXPECT_EQ(s1, s2);
      else
        EXPECT_EQ(s1 + s2, 3);  // one positive, one negative
    }
    // By the segment's order when it comes first; by the arc's otherwise, compared as a set.
    std::vector<std::pair<double, double>> expected = row.hits;
    if (order == 1) {
      std::sort(found.begin(), found.end());
      std::sort(expected.begin(), expected.end());
    }
    for (std::size_t i = 0; i < found.size() && i < expected.size(); ++i) {
      EXPECT_NEAR(found[i].first, expected[i].first, 1e-9);
      EXPECT_NEAR(found[i].second, expected[i].second, 1e-9);
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrPCrvPCircleTest, ::testing::ValuesIn(kCircleRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Two cylinders with parallel axes (the same way or opposite): the lines where their sections
// cross, a tangent line outside or inside, none when apart, nested or coincident, cut by both
// height limits, and a tangent line those limits cut to one point; cylinders at an angle refused
// unless apart.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrIntersectionSurSur.h"
#include "platform/geoops/KyrMarchedCheck.h"
#include "KyrMathAxis.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrPointOnSurface.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The first cylinder: radius 1 about the z axis, heights [-2, 2]. The second: radius `radius`
// about the vertical line through (cx, cy), along +z or -z, heights [low, high] along its own
// axis.
struct Row {
  const char* name;
  double cx, cy, radius;
  bool down;
  double low, high;
  std::vector<std::pair<double, double>> lines;  // (x, y) of each line
  bool tangent;
  double length;  // the length of each line
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const double kHalfRoot3 = std::sqrt(0.75);

const Row kRows[] = {
    {"Crossing", 1, 0, 1, false, -2, 2, {{0.5, -kHalfRoot3}, {0.5, kHalfRoot3}}, false, 4},
    {"CrossingOppositeAxes",
     1,
     0,
     1,
     true,
     -2,
     2,
     {{0.5, -kHalfRoot3}, {0.5, kHalfRoot3}},
     false,
     4},
    {"CutByTheSecondsHeights",
     0,
     1,
     1,
     false,
     0,
     1,
     {{-kHalfRoot3, 0.5}, {kHalfRoot3, 0.5}},
     false,
     1},
    // Along -z the heights [0.5, 3] of the second are the first's [-3, -0.5].
    {"CutByTheSecondsHeightsDown",
     0,
     1,
     1,
     true,
     0.5,
     3,
     {{-kHalfRoot3, 0.5}, {kHalfRoot3, 0.5}},
     false,
     1.5},
    {"TangentOutside", 2, 0, 1, false, -2, 2, {{1, 0}}, true, 4},
    {"TangentInside", 0, 0.5, 0.5, false, -2, 2, {{0, 1}}, true, 4},
    {"TangentWithinResolution", 2.0005, 0, 1, false, -2, 2, {{1, 0}}, true, 4},
    {"Apart", 2.5, 0, 1, false, -2, 2, {}, false, 0},
    {"Nested", 0.2, 0, 0.3, false, -2, 2, {}, false, 0},
    {"Coincident", 0, 0, 1, true, -2, 2, {}, false, 0},
    {"HeightsApart", 1, 0, 1, false, 3, 4, {}, false, 0},
};

class KyrCylindersTest : public ::testing::TestWithParam<Row> {
 protected:
  KyrCylinder* Make(double cx, double cy, double radius, bool down) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(cx, cy, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, down ? -1 : 1, 0),
             KyrMathVector(0, 0, down ? -1 : 1));
    return factory_.CreateCylinder(axis, radius);
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrCylindersTest, Lines_LieOnBothAndRunAlongN1xN2) {
  const Row& row = GetParam();
  KyrCylinder* first = Make(0, 0, 1, false);
  KyrCylinder* second = Make(row.cx, row.cy, row.radius, row.down);
  ASSERT_TRUE(first && second);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "second first" : "first first");
    KyrSurface* s1 = order ? second : first;
    KyrSurface* s2 = order ? first : second;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    op->SetLimits(first, KyrSurLimits(0, -2, 2 * kPi, 2));
    op->SetLimits(second, KyrSurLimits(0, row.low, 2 * kPi, row.high));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfPoints(), 0);
    ASSERT_EQ(op->GetNumberOfCurves(), static_cast<int>(row.lines.size()));
    std::vector<std::pair<double, double>> found;
    while (op->NextCurve()) {
      KyrEdgeCurve* edge = op->GetEdgeCurve();
      ASSERT_NE(edge, nullptr);
      const KyrMathPoint a = edge->EvalPoint(KyrCrvParam(0.0));
      const KyrMathPoint b = edge->EvalPoint(KyrCrvParam(1.0));
      EXPECT_NEAR(a.DistanceTo(b), row.length, 1e-9);
      EXPECT_NEAR(a.GetX(), b.GetX(), 1e-12);
      EXPECT_NEAR(a.GetY(), b.GetY(), 1e-12);
      found.emplace_back(a.GetX(), a.GetY());
      for (const KyrMathPoint& p : {a, b}) {
        EXPECT_NEAR(std::hypot(p.GetX(), p.GetY()), 1.0, row.tangent ? 1e-3 : 1e-9);
        EXPECT_NEAR(std::hypot(p.GetX() - row.cx, p.GetY() - row.cy), row.radius,
                    row.tangent ? 1e-3 : 1e-9);
      }
      for (KyrSurface* s : {s1, s2}) {
        EXPECT_NE(dynamic_cast<KyrPLine*>(op->GetPCurve(s)), nullptr);
        EXPECT_TRUE(edge->HasCurve(op->GetPCurve(s)));
      }
      const KyrMathPoint middle = edge->EvalPoint(KyrCrvParam(0.5));
      KyrSurParam p1, p2;
      s1->InvertPoint(middle, p1);
      s2->InvertPoint(middle, p2);
      KyrMathVector n1, n2;
      s1->EvalNormal(p1, n1);
      s2->EvalNormal(p2, n2);
      if (row.tangent) {
        const short expected = n1.Dot(n2) > 0.0 ? 3 : 4;
        EXPECT_EQ(op->GetIntersectionSign(s1), expected);
        EXPECT_EQ(op->GetIntersectionSign(s2), expected);
        EXPECT_EQ(op->GetIntersectionCrossing(s1), 4);
      } else {
        EXPECT_GT((b - a).Dot(n1.Cross(n2)), 0.0);
        EXPECT_EQ(op->GetIntersectionSign(s1), -1);
        EXPECT_EQ(op->GetIntersectionSign(s2), 1);
        EXPECT_EQ(op->GetIntersectionCrossing(s1), 1);
      }
    }
    for (const auto& [x, y] : row.lines) {
      int matches = 0;
      for (const auto& f : found)
        matches += std::hypot(f.first - x, f.second - y) <= (row.tangent ? 1e-3 : 1e-9);
      EXPECT_EQ(matches, 1) << x << ", " << y;
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCylindersTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Tangent cylinders whose height limits meet at one height (one standing on the end of the
// other): the line of contact shrinks to one point, a point solution on both surfaces; crossing
// cylinders so cut, and heights apart, give nothing.
struct TouchRow {
  const char* name;
  double cx, cy, radius;
  bool down;
  double low, high;
  bool point;
  double x, y, z;  // the point, when there is one
};

void PrintTo(const TouchRow& row, std::ostream* os) { *os << row.name; }

const TouchRow kTouchRows[] = {
    {"TangentOutsideOnTheTop", 2, 0, 1, false, 2, 3, true, 1, 0, 2},
    {"TangentInsideOnTheTop", 0, 0.5, 0.5, false, 2, 3, true, 0, 1, 2},
    {"TangentInsideUnderTheBottom", 0.5, 0, 0.5, false, -3, -2, true, 1, 0, -2},
    // Along -z the heights [2, 3] of the second are the first's [-3, -2].
    {"TangentOutsideDownUnderTheBottom", 0, -2, 1, true, 2, 3, true, 0, -1, -2},
    {"TangentHeightsApart", 2, 0, 1, false, 2.5, 3, false, 0, 0, 0},
    {"CrossingOnTheTop", 1, 0, 1, false, 2, 3, false, 0, 0, 0},
};

class KyrCylindersTouchTest : public ::testing::TestWithParam<TouchRow> {
 protected:
  KyrGeoFactory factory_;
};

TEST_P(KyrCylindersTouchTest, HeightsMeetingOnATangentLine_GiveOnePoint) {
  const TouchRow& row = GetParam();
  const auto make = [this](double cx, double cy, double radius, bool down) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(cx, cy, 0), KyrMathVector(1, 0, 0),
             KyrMathVector(0, down ? -1 : 1, 0), KyrMathVector(0, 0, down ? -1 : 1));
    return factory_.CreateCylinder(axis, radius);
  };
  KyrCylinder* first = make(0, 0, 1, false);
  KyrCylinder* second = make(row.cx, row.cy, row.radius, row.down);
  ASSERT_TRUE(first && second);
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "second first" : "first first");
    KyrSurface* s1 = order ? second : first;
    KyrSurface* s2 = order ? first : second;
    KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, s1, s2, 1);
    op->SetLimits(first, KyrSurLimits(0, -2, 2 * kPi, 2));
    op->SetLimits(second, KyrSurLimits(0, row.low, 2 * kPi, row.high));
    ASSERT_EQ(op->Run(), 0);
    EXPECT_EQ(op->GetNumberOfCurves(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), row.point ? 1 : 0);
    op->BeginningPoint();
    while (op->NextPoint()) {
      for (KyrSurface* s : {s1, s2}) {
        KyrPointOnSurface* point = op->GetPoint(s);
        ASSERT_NE(point, nullptr);
        EXPECT_LE(point->GetMathPoint().DistanceTo(KyrMathPoint(row.x, row.y, row.z)), 1e-3);
      }
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCylindersTouchTest, ::testing::ValuesIn(kTouchRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Axes at an angle: marched when the cylinders may meet, nothing when apart.
TEST_F(KyrCylindersTest, AxesAtAnAngle_MarchedUnlessApart) {
  KyrCylinder* first = Make(0, 0, 1, false);
  KyrCylinder* crossing =
      factory_.CreateCylinder(KyrMathPoint(0, 0, 0), KyrMathDirection(1, 0, 0), 0.5);
  KyrCylinder* apart =
      factory_.CreateCylinder(KyrMathPoint(0, 5, 0), KyrMathDirection(1, 0, 0), 0.5);
  KyrIntersectionSurSur* op = KyrCreateIntersection(&factory_, nullptr, first, crossing, 1);
  op->SetLimits(crossing, KyrSurLimits(0, -3, 2 * kPi, 3));
  ExpectMarchedCurves(op, first, crossing);
  op->Remove();
  op = KyrCreateIntersection(&factory_, nullptr, first, apart, 1);
  ASSERT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetNumberOfCurves(), 0);
  op->Remove();
}

}  // namespace

// Curve/curve intersection of circles in space: a line through, tangent to or across the
// circle's plane; two circles of one plane (crossing, tangent), of crossing planes (two points,
// one), and arcs of one circle (an overlap in either sense, a shared end).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "platform/geoops/KyrGeoInterFixture.h"
#include "KyrGeoSegmentFixture.h"
#include "KyrIntersectionCrvCrv.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Half the chord a unit circle cuts at distance 0.5 from its centre: 0.5^2 + 0.75 = 1. It gives
// the x of the hits on the line y = 0.5 and the y of the hits of two unit circles whose centres
// are 1 apart.
const double kHalfRoot3 = std::sqrt(0.75);

// A circle about `centre` with the normal `normal` and radius `radius`, its arc from the point
// `from` on it, turning by `sweep` about the normal; or a segment from `from` to `to`.
struct Operand {
  // Chooses which fields count: when false, Make reads just `from` and `to`; when true, it leaves
  // `to` alone.
  bool circle;
  KyrMathPoint centre, from;
  KyrMathVector normal;
  // `sweep` is in radians and is added to the angle of `from`, so the upper limit may pass 2 pi.
  double radius, sweep;
  KyrMathPoint to;
};

// Without a `sweep` the arc is the full circle, and `from` then fixes where its limits start and
// end.
Operand Arc(KyrMathPoint centre, KyrMathVector normal, double radius, KyrMathPoint from,
            double sweep = 2 * kPi) {
  return Operand{true, centre, from, normal, radius, sweep, {}};
}
Operand Segment(KyrMathPoint from, KyrMathPoint to) {
  return Operand{false, {}, from, {}, 0, 0, to};
}

// One pair of operands and the answer expected for it, whichever operand is passed first. `points`
// is compared as a set, so its order is free, and `tangent` holds for all points of the row.
struct Row {
  const char* name;
  Operand first, second;
  std::vector<KyrMathPoint> points;
  bool tangent;
  std::optional<std::pair<KyrMathPoint, KyrMathPoint>> overlap;  // on the first, its low end first
  // Read when `overlap` is set; the default lets the other rows leave it out.
  bool sameSense = true;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const KyrMathVector kZ(0, 0, 1);

// The table uses kZ and kHalfRoot3, which must stay above it, as objects of one file are
// initialised from top to bottom. In OneCircleOverlap the first arc covers 0 to 180 degrees and
// the second 90 to 270, so 90 to 180 is common, from (0, 1, 0) to (-1, 0, 0). The other sense
// starts at 270 and turns down to 90: the same stretch, run backwards. Arcs that share just an
// end, 0 to 90 and 90 to 180, give a tangent point and no stretch.
const Row kRows[] = {
    {"LineThroughACircle",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     Segment({-2, 0, 0}, {2, 0, 0}),
     {{-1, 0, 0}, {1, 0, 0}},
     false,
     {}},
    {"LineTangentToACircle",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     Segment({-2, 1, 0}, {2, 1, 0}),
     {{0, 1, 0}},
     true,
     {}},
    {"LineAcrossThePlaneOnTheCircle",
     Segment({1, 0, -1}, {1, 0, 1}),
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     {{1, 0, 0}},
     false,
     {}},
    {"LineAcrossThePlaneOffTheCircle",
     Segment({0.5, 0, -1}, {0.5, 0, 1}),
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     {},
     false,
     {}},
    {"LineThroughAnArc",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}, kPi),
     Segment({-2, 0.5, 0}, {2, 0.5, 0}),
     {{-kHalfRoot3, 0.5, 0}, {kHalfRoot3, 0.5, 0}},
     false,
     {}},
    {"LineMissingTheArc",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}, kPi),
     Segment({-2, -0.5, 0}, {2, -0.5, 0}),
     {},
     false,
     {}},
    {"CirclesOfOnePlane",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     Arc({1, 0, 0}, kZ, 1, {2, 0, 0}),
     {{0.5, -kHalfRoot3, 0}, {0.5, kHalfRoot3, 0}},
     false,
     {}},
    {"CirclesTangentInOnePlane",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     Arc({2, 0, 0}, -kZ, 1, {3, 0, 0}),
     {{1, 0, 0}},
     true,
     {}},
    {"CirclesOfCrossingPlanes",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     Arc({0, 0, 0}, {0, 1, 0}, 1, {0, 0, 1}),
     {{-1, 0, 0}, {1, 0, 0}},
     false,
     {}},
    {"CirclesOfCrossingPlanesOnePoint",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     Arc({2, 0, 0}, {0, 1, 0}, 1, {3, 0, 0}),
     {{1, 0, 0}},
     false,
     {}},
    {"CirclesOfParallelPlanes",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}),
     Arc({0, 0, 1}, kZ, 1, {1, 0, 1}),
     {},
     false,
     {}},
    {"OneCircleOverlap",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}, kPi),
     Arc({0, 0, 0}, kZ, 1, {0, 1, 0}, kPi),
     {},
     false,
     std::pair{KyrMathPoint(0, 1, 0), KyrMathPoint(-1, 0, 0)}},
    {"OneCircleOverlapOtherSense",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}, kPi),
     Arc({0, 0, 0}, -kZ, 1, {0, -1, 0}, kPi),
     {},
     false,
     std::pair{KyrMathPoint(0, 1, 0), KyrMathPoint(-1, 0, 0)},
     false},
    {"OneCircleSharedEnd",
     Arc({0, 0, 0}, kZ, 1, {1, 0, 0}, kPi / 2),
     Arc({0, 0, 0}, kZ, 1, {0, 1, 0}, kPi / 2),
     {{0, 1, 0}},
     true,
     {}},
};

// Holds the factory that makes both curves and the intersection, new for each row.
class KyrCrvCrvCircleTest : public ::testing::TestWithParam<Row> {
 protected:
  // The curve of `operand` and its limits.
  KyrCurve* Make(const Operand& operand, KyrCrvLimits& limits) {
    if (!operand.circle) {
      limits = KyrCrvLimits(KyrCrvParam(0.0), KyrCrvParam(1.0));
      return factory_.CreateLine(operand.from, operand.to);
    }
    KyrCircle* circle =
        factory_.CreateCircle(operand.centre, KyrMathDirection(operand.normal), operand.radius);
    // The angle is measured in the circle's own frame, which the row does not give, so it is asked
    // from the circle. With the normal -z the same positive sweep turns the other way in space.
    const double start = circle->InvertPoint(operand.from).GetParam();
    limits = KyrCrvLimits(KyrCrvParam(start), KyrCrvParam(start + operand.sweep));
    return circle;
  }
  KyrGeoFactory factory_;
};

TEST_P(KyrCrvCrvCircleTest, Solutions_AreTheCommonPlacesWithinBothLimits) {
  const Row& row = GetParam();
  KyrCrvLimits limits[2];
  // Make fills the limits as it returns the curve, so limits[i] belongs to curves[i] from here on.
  KyrCurve* curves[2] = {Make(row.first, limits[0]), Make(row.second, limits[1])};
  ASSERT_TRUE(curves[0] && curves[1]);
  // Runs the pair in both orders against the same expectations: swapping the operands must not
  // change the answer.
  for (int order = 0; order < 2; ++order) {
    SCOPED_TRACE(order ? "second first" : "first first");
    KyrCurve* a = curves[order];
    KyrCurve* b = curves[1 - order];
    KyrIntersectionCrvCrv* op = KyrCreateIntersection(&factory_, nullptr, a, b, 1);
    op->SetLimits(a, limits[order]);
    op->SetLimits(b, limits[1 - order]);
    ASSERT_EQ(op->Run(), 0);
    ASSERT_EQ(op->GetNumberOfPoints(), static_cast<int>(row.points.size()));
    ASSERT_EQ(op->GetNumberOfCurves(), row.overlap ? 1 : 0);
    std::vector<KyrMathPoint> found;
    while (op->NextPoint()) {
      const KyrMathPoint onA = a->EvalPoint(op->GetCrvParam(a));
      const KyrMathPoint onB = b->EvalPoint(op->GetCrvParam(b));
      // Each operand has its own parameter for the hit; both must lead to one place in space.
      EXPECT_LT(onA.DistanceTo(onB), 1e-9);
      found.push_back(onA);
      EXPECT_EQ(op->GetPointType(), row.tangent ? KyrIntersectionCrvCrv::kPointTangent
                                                : KyrIntersectionCrvCrv::kPointTransversal);
    }
    // Together with the equal counts asserted above, exactly one match for each expected point
    // pairs the two sets off. One crossing reported twice would show as 2 matches here and 0 for
    // the point it displaced.
    for (const KyrMathPoint& expected : row.points) {
      int matches = 0;
      for (const KyrMathPoint& f : found) matches += f.DistanceTo(expected) <= 1e-9;
      EXPECT_EQ(matches, 1) << expected.GetX() << ", " << expected.GetY();
    }
    if (row.overlap) {
      ASSERT_TRUE(op->NextCurve());
      EXPECT_EQ(op->IsSameSense(), row.sameSense);
      // Read by curve and not by position in the call: the row states the stretch along its first
      // operand, so curves[0] is asked in both orders.
      const KyrCrvLimits onFirst = op->GetCrvLimits(curves[0]);
      const KyrCrvLimits onSecond = op->GetCrvLimits(curves[1]);
      ExpectNearPoint(curves[0]->EvalPoint(onFirst.GetLow()), row.overlap->first);
      ExpectNearPoint(curves[0]->EvalPoint(onFirst.GetHigh()), row.overlap->second);
      // The stretch on the second has the same two ends.
      const KyrMathPoint ends[2] = {curves[1]->EvalPoint(onSecond.GetLow()),
                                    curves[1]->EvalPoint(onSecond.GetHigh())};
      // Limits run from low to high, so on a curve of the other sense the ends come swapped. In
      // OneCircleOverlapOtherSense the second arc starts at (0, -1, 0) and reaches (-1, 0, 0)
      // after a quarter turn and (0, 1, 0) after a half: its low end is the first's high end.
      const bool straight = ends[0].DistanceTo(row.overlap->first) <= 1e-9 &&
                            ends[1].DistanceTo(row.overlap->second) <= 1e-9;
      const bool crossed = ends[1].DistanceTo(row.overlap->first) <= 1e-9 &&
                           ends[0].DistanceTo(row.overlap->second) <= 1e-9;
      EXPECT_TRUE(straight || crossed);
    }
    op->Remove();
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrCrvCrvCircleTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

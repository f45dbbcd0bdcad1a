// The near-stretch rule of two straight segments, run through every operator that applies it:
// the curve/curve and edge-curve/edge-curve intersections in space and the p-curve/p-curve
// intersection on a plane. The same two segments, as 3D lines and as p-lines of the plane z = 0,
// in both operand orders, give the same kind of solution (point, overlap, nothing) at the same
// parameters within the resolution, and a solution within the resolution of a limit stands on
// the limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "KyrCrvLimits.h"
#include "KyrGeoInterFixture.h"
#include "platform/geoops/intersection/KyrGeoSegmentFixture.h"
#include "KyrIntersectionCrvCrv.h"
#include "KyrIntersectionEdgeCrvEdgeCrv.h"
#include "KyrIntersectionPCrvPCrv.h"
#include "KyrPLine.h"

namespace {

enum class Found { kNothing, kPoint, kOverlap };

// What an operator found, on segment A and on segment B: a point stands at lowA (lowB), an
// overlap covers [lowA, highA] on A and [lowB, highB] on B (each range ordered).
struct Answer {
  Found found = Found::kNothing;
  double lowA = 0.0, highA = 0.0, lowB = 0.0, highB = 0.0;
};

// Segments A and B of the plane z = 0, from (x, y) to (x, y), each by parameter 0 to 1.
struct SegmentRuleRow {
  const char* name;
  double a[4];
  double b[4];
  Answer expected;
};

void PrintTo(const SegmentRuleRow& row, std::ostream* os) { *os << row.name; }

std::pair<double, double> Ordered(double p, double q) { return {std::min(p, q), std::max(p, q)}; }

// The resolution is 1e-3.
const SegmentRuleRow kSegmentRuleRows[] = {
    {"CrossingAtRightAngles", {0, 0, 2, 0}, {1, -1, 1, 1}, {Found::kPoint, 0.5, 0.5, 0.5, 0.5}},
    // 0.005 rad over a unit length leaves the resolution: a crossing, not a confusion.
    {"CrossingAt5e3Rad",
     {0, 0, 1, 0},
     {0, -0.0025, 1, 0.0025},
     {Found::kPoint, 0.5, 0.5, 0.5, 0.5}},
    // Within the angle the resolution allows over the length, only the half x >= 0.5 is near.
    {"PartialProximity", {0, 0, 1, 0}, {0, 1.4e-3, 1, 0.6e-3}, {Found::kOverlap, 0.5, 1, 0.5, 1}},
    {"OverlapInTheSameSense", {0, 0, 2, 0}, {1, 0, 3, 0}, {Found::kOverlap, 0.5, 1, 0, 0.5}},
    {"OverlapInOppositeSenses", {0, 0, 2, 0}, {3, 0, 1, 0}, {Found::kOverlap, 0.5, 1, 0.5, 1}},
    {"TouchingEndToEnd", {0, 0, 1, 0}, {1, 0, 3, 0}, {Found::kPoint, 1, 1, 0, 0}},
    {"ParallelApart", {0, 0, 1, 0}, {0, 0.01, 1, 0.01}, {Found::kNothing}},
    // B ends 5e-4 above the middle of A at a shallow angle: its carrier crosses A farther on.
    {"ShallowEndContact",
     {0, 0, 1, 0},
     {-0.5, 0.0505, 0.5, 0.0005},
     {Found::kPoint, 0.5, 0.5, 1, 1}},
    // A crossing 4e-4 before the end of A is put on that end.
    {"CrossingNearAnEnd", {0, 0, 1, 0}, {0.9996, -1, 0.9996, 1}, {Found::kPoint, 1, 1, 0.5, 0.5}},
    {"ApartAtAnAngle", {0, 0, 1, 0}, {2, -1, 2, 1}, {Found::kNothing}},
};

class KyrSegmentRuleTest : public ::testing::TestWithParam<SegmentRuleRow> {
 protected:
  KyrMathPoint At(const double* s, int end) const {
    return KyrMathPoint(s[2 * end], s[2 * end + 1], 0);
  }

  // The curve/curve intersection of the lines of `first` and `second` within 0 to 1.
  Answer ByCurves(const double* first, const double* second) {
    KyrLine* lines[2] = {factory_.CreateLine(At(first, 0), At(first, 1)),
                         factory_.CreateLine(At(second, 0), At(second, 1))};
    KyrIntersectionCrvCrv op(&factory_, nullptr, lines[0], lines[1], 0);
    for (KyrLine* line : lines) op.SetLimits(line, KyrCrvLimits(KyrCrvParam(0), KyrCrvParam(1)));
    EXPECT_EQ(op.Run(), 0);
    Answer answer;
    if (op.GetNumberOfPoints() + op.GetNumberOfCurves() > 1) ADD_FAILURE() << "several solutions";
    if (op.NextPoint()) {
      answer.found = Found::kPoint;
      answer.lowA = answer.highA = op.GetCrvParam(lines[0]).GetParam();
      answer.lowB = answer.highB = op.GetCrvParam(lines[1]).GetParam();
    } else if (op.NextCurve()) {
      answer.found = Found::kOverlap;
      const KyrCrvLimits onA = op.GetCrvLimits(lines[0]), onB = op.GetCrvLimits(lines[1]);
      answer.lowA = onA.GetLow().GetParam();
      answer.highA = onA.GetHigh().GetParam();
      answer.lowB = onB.GetLow().GetParam();
      answer.highB = onB.GetHigh().GetParam();
    }
    return answer;
  }

  // The edge-curve/edge-curve intersection of `first` and `second` as segments in space.
  Answer ByEdgeCurves(const double* first, const double* second) {
    const KyrTestSegment a = MakeSegment(factory_, At(first, 0), At(first, 1));
    const KyrTestSegment b = MakeSegment(factory_, At(second, 0), At(second, 1));
    KyrIntersectionEdgeCrvEdgeCrv op(&factory_, nullptr, a.edgeCurve, a.start, a.end, b.edgeCurve,
                                     b.start, b.end);
    EXPECT_EQ(op.Run(), 0);
    auto param = [](KyrPointOnEdgeCurve* point, const KyrTestSegment& on) {
      KyrCrvParam t;
      EXPECT_TRUE(point->GetParam(on.edgeCurve, t));
      // A solution at a limit is the caller's own limit point.
      if (t.GetParam() == 0.0) {
        EXPECT_EQ(point, on.start);
      } else if (t.GetParam() == 1.0) {
        EXPECT_EQ(point, on.end);
      }
      return t.GetParam();
    };
    Answer answer;
    if (op.NextPoint()) {
      answer.found = Found::kPoint;
      answer.lowA = answer.highA = param(op.GetPointOnEdgeCurve(a.edgeCurve, 1), a);
      answer.lowB = answer.highB = param(op.GetPointOnEdgeCurve(b.edgeCurve, 2), b);
    } else if (op.NextCurve()) {
      answer.found = Found::kOverlap;
      KyrPointOnEdgeCurve *a1 = nullptr, *b1 = nullptr, *a2 = nullptr, *b2 = nullptr;
      op.GetFirstConfusionPoint(a1, b1);
      op.GetSecondConfusionPoint(a2, b2);
      std::tie(answer.lowA, answer.highA) = Ordered(param(a1, a), param(a2, a));
      std::tie(answer.lowB, answer.highB) = Ordered(param(b1, b), param(b2, b));
    }
    return answer;
  }

  // The p-curve/p-curve intersection of `first` and `second` as p-lines of the plane z = 0.
  Answer ByPCurves(const double* first, const double* second) {
    KyrPlane* plane = MakePlane(factory_, KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1));
    KyrPLine* lines[2] = {factory_.CreatePLine(plane, KyrSurParam(first[0], first[1]),
                                               KyrSurParam(first[2], first[3])),
                          factory_.CreatePLine(plane, KyrSurParam(second[0], second[1]),
                                               KyrSurParam(second[2], second[3]))};
    const KyrCrvLimits unit(KyrCrvParam(0), KyrCrvParam(1));
    KyrIntersectionPCrvPCrv op(&factory_, nullptr, lines[0], unit, lines[1], unit, 0);
    EXPECT_EQ(op.Run(), 0);
    Answer answer;
    if (op.NextPoint()) {
      answer.found = Found::kPoint;
      answer.lowA = answer.highA = op.GetCurveParam(lines[0]).GetParam();
      answer.lowB = answer.highB = op.GetCurveParam(lines[1]).GetParam();
    } else if (op.NextConfusion()) {
      answer.found = Found::kOverlap;
      const KyrCrvLimits onA = op.GetConfusionLimits(lines[0]);
      const KyrCrvLimits onB = op.GetConfusionLimits(lines[1]);
      answer.lowA = onA.GetLow().GetParam();
      answer.highA = onA.GetHigh().GetParam();
      answer.lowB = onB.GetLow().GetParam();
      answer.highB = onB.GetHigh().GetParam();
    }
    return answer;
  }

  KyrGeoFactory factory_;
};

void ExpectAnswer(const Answer& actual, const Answer& expected) {
  ASSERT_EQ(actual.found, expected.found);
  if (expected.found == Found::kNothing) return;
  const double tolerance = 1e-3;
  EXPECT_NEAR(actual.lowA, expected.lowA, tolerance);
  EXPECT_NEAR(actual.lowB, expected.lowB, tolerance);
  if (expected.found == Found::kOverlap) {
    EXPECT_NEAR(actual.highA, expected.highA, tolerance);
    EXPECT_NEAR(actual.highB, expected.highB, tolerance);
  }
  // A solution expected on a limit stands exactly there.
  for (auto [value, wanted] :
       {std::pair{actual.lowA, expected.lowA}, std::pair{actual.lowB, expected.lowB}})
    if (wanted == 0.0 || wanted == 1.0) {
      EXPECT_EQ(value, wanted);
    }
}

TEST_P(KyrSegmentRuleTest, EveryOperator_GivesTheSameSolutionInBothOrders) {
  const SegmentRuleRow& row = GetParam();
  Answer swapped = row.expected;
  std::swap(swapped.lowA, swapped.lowB);
  std::swap(swapped.highA, swapped.highB);
  const std::pair<const char*, std::function<Answer(const double*, const double*)>> operators[] = {
      {"curve/curve", [&](const double* p, const double* q) { return ByCurves(p, q); }},
      {"edge curves", [&](const double* p, const double* q) { return ByEdgeCurves(p, q); }},
      {"p-curves", [&](const double* p, const double* q) { return ByPCurves(p, q); }}};
  for (const auto& [name, run] : operators) {
    SCOPED_TRACE(name);
    {
      SCOPED_TRACE("A, B");
      ExpectAnswer(run(row.a, row.b), row.expected);
    }
    {
      SCOPED_TRACE("B, A");
      ExpectAnswer(run(row.b, row.a), swapped);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrSegmentRuleTest, ::testing::ValuesIn(kSegmentRuleRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

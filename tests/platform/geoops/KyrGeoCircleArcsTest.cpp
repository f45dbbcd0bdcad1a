// The stretches of a circle within bounds on its coordinates: cut where it leaves them, and, with
// a slack, not cut where it leaves them by no more than the slack (a circle of a cylinder within
// the resolution of a disc's rim, which pokes out of the disc's box at its four extreme points).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrGeoCircleArcs.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;

// The unit circle (cos t, sin t) within `bounds`, read over [0, `to`].
struct ArcsRow {
  const char* name;
  std::vector<KyrGeoCircleBound> bounds;
  double slack;
  std::vector<std::pair<double, double>> arcs;
  double to = 2 * std::numbers::pi;
};
void PrintTo(const ArcsRow& row, std::ostream* os) { *os << row.name; }

// Where the unit circle leaves a box a little narrower than it, about each extreme point: the
// half angle over which cos t > h.
double Past(double h) { return std::acos(h); }

// The bounds of the box [uLow, uHigh] x [vLow, vHigh] on the circle's two coordinates.
std::vector<KyrGeoCircleBound> Box(double uLow, double uHigh, double vLow, double vHigh) {
  return {{0, 1, 0, uLow, uHigh}, {0, 0, 1, vLow, vHigh}};
}
// The bound cos(t - at) >= low: the circle's coordinate along the direction at `at`.
KyrGeoCircleBound Towards(double at, double low) {
  return {0, std::cos(at), std::sin(at), low, 2};
}

const double kNear = 1 - 1e-6;  // the box 1e-6 inside the circle's extremes
const double kFar = 0.99;       // 1e-2 inside: beyond a slack of 1e-3
const double kTouch = 1 - 1e-9;  // a bound the circle passes by 1e-9 only: a touch
const double kTouchHalf = Past(kTouch);

const ArcsRow kArcsRows[] = {
    // Without slack the circle is cut at each extreme point, however little it pokes out.
    {"NearBox_NoSlack_FourArcs",
     Box(-kNear, kNear, -kNear, kNear), 0.0,
     {{Past(kNear), kPi / 2 - Past(kNear)},
      {kPi / 2 + Past(kNear), kPi - Past(kNear)},
      {kPi + Past(kNear), 3 * kPi / 2 - Past(kNear)},
      {3 * kPi / 2 + Past(kNear), kTurn - Past(kNear)}}},
    // Within the slack it is one stretch, across the ends of the turn too.
    {"NearBox_WithSlack_TheWholeTurn", Box(-kNear, kNear, -kNear, kNear), 1e-3, {{0, kTurn}}},
    // Over less than a turn its ends are not joined across: the stretch ends where it leaves.
    {"NearBox_WithSlackOverThreeQuarters_EndsWhereItLeaves",
     Box(-kNear, kNear, -kNear, kNear), 1e-3, {{Past(kNear), 3 * kPi / 2 - Past(kNear)}},
     3 * kPi / 2},
    // Beyond the slack the cuts stay where they were, at the exact bounds.
    {"FarBox_WithSlack_CutAsWithout",
     Box(-kFar, kFar, -kFar, kFar), 1e-3,
     {{Past(kFar), kPi / 2 - Past(kFar)},
      {kPi / 2 + Past(kFar), kPi - Past(kFar)},
      {kPi + Past(kFar), 3 * kPi / 2 - Past(kFar)},
      {3 * kPi / 2 + Past(kFar), kTurn - Past(kFar)}}},
    // Near on one side, far on the other: only the near gap is joined.
    {"NearRightFarLeft_OnlyTheRightJoined",
     Box(-kFar, kNear, -2, 2), 1e-3,
     {{0, kPi - Past(kFar)}, {kPi + Past(kFar), kTurn}}},
    // A bound the circle crosses for good keeps its cut, with or without slack: x >= 0.5.
    {"HalfPlane_WithSlack_TheSameTwoArcs",
     Box(0.5, 2, -2, 2), 1e-3,
     {{0, kPi / 3}, {5 * kPi / 3, kTurn}}},
    // A touch stays a touch: its stretch is not lengthened to the end of the turn near it.
    {"TouchNearTheTurnsStart_WithSlack_StaysATouch",
     {Towards(1e-3, kTouch)}, 1e-3,
     {{1e-3 - kTouchHalf, 1e-3 + kTouchHalf}}},
    {"TouchNearTheTurnsEnd_WithSlack_StaysATouch",
     {Towards(kTurn - 1e-3, kTouch)}, 1e-3,
     {{kTurn - 1e-3 - kTouchHalf, kTurn - 1e-3 + kTouchHalf}}},
    // Inside every bound: the whole turn either way.
    {"WideBox_NoSlack_TheWholeTurn", Box(-2, 2, -2, 2), 0.0, {{0, kTurn}}},
};

class KyrGeoCircleArcsTest : public ::testing::TestWithParam<ArcsRow> {};

TEST_P(KyrGeoCircleArcsTest, Arcs_CutWhereTheCircleLeavesTheBoundsBeyondTheSlack) {
  const ArcsRow& row = GetParam();
  const std::vector<std::pair<double, double>> arcs =
      KyrGeoCircleArcs(row.bounds, 0.0, row.to, row.slack);
  ASSERT_EQ(arcs.size(), row.arcs.size());
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(arcs[i].first, row.arcs[i].first, 1e-7);
    EXPECT_NEAR(arcs[i].second, row.arcs[i].second, 1e-7);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGeoCircleArcsTest, ::testing::ValuesIn(kArcsRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

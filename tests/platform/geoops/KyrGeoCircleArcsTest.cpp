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

// The unit circle (cos t, sin t) within [uLow, uHigh] x [vLow, vHigh], read over a whole turn.
struct ArcsRow {
  const char* name;
  double uLow, uHigh, vLow, vHigh;
  double slack;
  std::vector<std::pair<double, double>> arcs;
};
void PrintTo(const ArcsRow& row, std::ostream* os) { *os << row.name; }

// Where the unit circle leaves a box a little narrower than it, about each extreme point: the
// half angle over which cos t > h.
double Past(double h) { return std::acos(h); }

const double kNear = 1 - 1e-6;  // the box 1e-6 inside the circle's extremes
const double kFar = 0.99;       // 1e-2 inside: beyond a slack of 1e-3

const ArcsRow kArcsRows[] = {
    // Without slack the circle is cut at each extreme point, however little it pokes out.
    {"NearBox_NoSlack_FourArcs",
     -kNear, kNear, -kNear, kNear, 0.0,
     {{Past(kNear), kPi / 2 - Past(kNear)},
      {kPi / 2 + Past(kNear), kPi - Past(kNear)},
      {kPi + Past(kNear), 3 * kPi / 2 - Past(kNear)},
      {3 * kPi / 2 + Past(kNear), kTurn - Past(kNear)}}},
    // Within the slack it is one stretch, across the ends of the turn too.
    {"NearBox_WithSlack_TheWholeTurn", -kNear, kNear, -kNear, kNear, 1e-3, {{0, kTurn}}},
    // Beyond the slack the cuts stay where they were, at the exact bounds.
    {"FarBox_WithSlack_CutAsWithout",
     -kFar, kFar, -kFar, kFar, 1e-3,
     {{Past(kFar), kPi / 2 - Past(kFar)},
      {kPi / 2 + Past(kFar), kPi - Past(kFar)},
      {kPi + Past(kFar), 3 * kPi / 2 - Past(kFar)},
      {3 * kPi / 2 + Past(kFar), kTurn - Past(kFar)}}},
    // Near on one side, far on the other: only the near gaps are joined.
    {"NearRightFarLeft_OnlyTheRightJoined",
     -kFar, kNear, -2, 2, 1e-3,
     {{0, kPi - Past(kFar)}, {kPi + Past(kFar), kTurn}}},
    // A bound the circle crosses for good keeps its cut, with or without slack: x >= 0.5.
    {"HalfPlane_WithSlack_TheSameTwoArcs",
     0.5, 2, -2, 2, 1e-3,
     {{0, kPi / 3}, {5 * kPi / 3, kTurn}}},
    // Inside every bound: the whole turn either way.
    {"WideBox_NoSlack_TheWholeTurn", -2, 2, -2, 2, 0.0, {{0, kTurn}}},
};

class KyrGeoCircleArcsTest : public ::testing::TestWithParam<ArcsRow> {};

TEST_P(KyrGeoCircleArcsTest, Arcs_CutWhereTheCircleLeavesTheBoundsBeyondTheSlack) {
  const ArcsRow& row = GetParam();
  const std::vector<KyrGeoCircleBound> bounds{{0, 1, 0, row.uLow, row.uHigh},
                                              {0, 0, 1, row.vLow, row.vHigh}};
  const std::vector<std::pair<double, double>> arcs =
      KyrGeoCircleArcs(bounds, 0.0, kTurn, row.slack);
  ASSERT_EQ(arcs.size(), row.arcs.size());
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(arcs[i].first, row.arcs[i].first, 1e-9);
    EXPECT_NEAR(arcs[i].second, row.arcs[i].second, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrGeoCircleArcsTest, ::testing::ValuesIn(kArcsRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Plates drilled and bossed one cylinder at a time, as parts are made: a plate [0, 10]^2 x [0, 2]
// takes drawn upright or slanted cylinders in turn, each boolean taking the result of the one
// before. The holes go through the plate, stop inside it from the top or from the bottom, or end
// exactly on the plane of its top or its bottom (the cylinder's cap on the plate's face, inside the
// plate), or go through at a slant or stop inside it with a slanted end; the bosses stand on the
// top, hang below the bottom or go through; the cylinders stand apart from each other and cross the
// plate's sides where they are drawn near them. Every step is checked against its exact volume (the
// plate less, or with, each cylinder's part: the disc's exact part in the square times the heights
// both span, or for a slanted hole the integral along its axis of the disc's part of the plate's
// section), closed shells, one lump, the model's check-up, the body checker and no member met that
// is not built yet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTestCylinderAlong.h"
#include "boolean/KyrTestDraws.h"
#include "boolean/KyrTestSections.h"
#include "boolean/KyrTouchingTableRows.h"
#include "boolean/KyrTouchingTableRun.h"

namespace {

using namespace KyrTouchingTable;

constexpr double kPi = std::numbers::pi;

// A cylinder of radius r about the line through (x, y, 0) along `axis` (upright unless given),
// from z0 to z1 along it, its seam turned by `seam` about it.
struct Upright {
  double x, y, r, z0, z1;
  KyrMathVector axis = KyrMathVector(0, 0, 1);
  double seam = 0;
  bool Tilted() const { return axis.GetZ() < 1; }
};

// The area the disc of centre (cx, cy) and radius r has in common with the square [0, 10]^2.
double DiscInSquare(double cx, double cy, double r) {
  return KyrTestSections::DiscInRectangleArea(cx, cy, r, 0, 10, 0, 10);
}

// The cylinder's part in the plate [0, 10]^2 x [0, 2]: upright, the disc's part in the square
// times the heights both span; tilted, the integral along its axis of the disc's part of the
// plate's section (KyrTestSections).
double CommonWithPlate(const Upright& c) {
  if (c.Tilted())
    return KyrTestSections::RevolutionInBox(
        KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2), KyrMathPoint(c.x, c.y, 0), c.axis,
        [r = c.r](double) { return r; }, c.z0, c.z1);
  return DiscInSquare(c.x, c.y, c.r) * std::max(0.0, std::min(2.0, c.z1) - std::max(0.0, c.z0));
}

// Whether the slanted cylinder `c` has a part in the plate: the sign of its common part, on a
// coarse rule (the chains are drawn when the test binary starts, where the fine rule's cost
// would be paid by every process of a run of one test per process; the part is positive over a
// stretch of the axis far longer than the coarse rule's pieces).
bool MeetsThePlate(const Upright& c) {
  return KyrTestSections::RevolutionInBox(
             KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2), KyrMathPoint(c.x, c.y, 0), c.axis,
             [r = c.r](double) { return r; }, c.z0, c.z1, 20) > 0;
}

// The least distance between the segments [p0, p1] and [q0, q1] (the nearest points of the two
// lines, each clamped into its segment, the other then taken again at the foot).
double SegmentDistance(const KyrMathPoint& p0, const KyrMathPoint& p1, const KyrMathPoint& q0,
                       const KyrMathPoint& q1) {
  const KyrMathVector u = p1 - p0, v = q1 - q0, w = p0 - q0;
  const double a = u.Dot(u), b = u.Dot(v), c = v.Dot(v), d = u.Dot(w), e = v.Dot(w);
  const double det = a * c - b * b;
  double s = det > 1e-12 * a * c ? std::clamp((b * e - c * d) / det, 0.0, 1.0) : 0.0;
  double t = std::clamp((b * s + e) / c, 0.0, 1.0);
  s = std::clamp((b * t - d) / a, 0.0, 1.0);
  return ((p0 + u * s) - (q0 + v * t)).Norm();
}

// The ends of the axis of `c` between its heights.
void AxisEnds(const Upright& c, KyrMathPoint& from, KyrMathPoint& to) {
  from = KyrMathPoint(c.x, c.y, 0) + c.axis * c.z0;
  to = KyrMathPoint(c.x, c.y, 0) + c.axis * c.z1;
}

struct Chain {
  std::string name;
  std::vector<Upright> cylinders;
  Op op;  // kAMinusB: drilled, kUnion: bossed
  // The cylinders touch or overlap each other: the exact volume after each step is the plate's
  // less (or with) the union of the cylinders so far, taken layer by layer (ExactOfOverlapping).
  bool overlapping = false;
  // How each cylinder of an overlapping chain was placed against an earlier one.
  std::vector<std::string> placements = {};
};

void PrintTo(const Chain& chain, std::ostream* os) { *os << chain.name; }

// The heights of a hole: through, blind from the top or from the bottom, or ending on the plane
// of the top or of the bottom inside the plate; of a boss: standing on the top, hanging below
// the bottom, through, or from inside the plate out through the top.
constexpr double kHoleSpans[][2] = {{-1, 3}, {1, 3}, {-1, 1}, {1, 2}, {0, 1}, {0.5, 2}};
constexpr double kBossSpans[][2] = {{2, 3}, {-1, 0}, {-1, 3}, {1, 3}};

// Holes drilled at a slant, by the same generator: the axis through a drawn point of the plate's
// mid plane, turned 10 to 45 degrees from z towards any heading, through the plate or stopping
// inside it from the top or the bottom, the seam anywhere; kept apart from the others by their
// axes' distance (more than the radii and 0.05).
std::vector<Chain> TiltedChains(int count, int length) {
  std::vector<Chain> chains;
  KyrTestDraws draws(0x7464);
  for (int n = 1; n <= count; ++n) {
    Chain chain{"DrilledAtASlant" + std::to_string(n), {}, Op::kAMinusB};
    while (static_cast<int>(chain.cylinders.size()) < length) {
      const double r = draws.In(0.3, 1.2), x = draws.In(-0.5, 10.5), y = draws.In(-0.5, 10.5);
      const double tilt = draws.In(10, 45) * kPi / 180, heading = draws.In(0, 2 * kPi);
      const KyrMathVector axis(std::sin(tilt) * std::cos(heading),
                               std::sin(tilt) * std::sin(heading), std::cos(tilt));
      // Along the axis from the mid plane: through, or ending inside from the top or the bottom.
      const double reach = 1 / std::cos(tilt) + r * std::tan(tilt) + 0.5;
      const int kind = draws.Below(3);
      const double z0 = kind == 2 ? 0.0 : -reach, z1 = kind == 1 ? 0.0 : reach;
      Upright c{
          x, y, r, 1 / std::cos(tilt) + z0, 1 / std::cos(tilt) + z1, axis, draws.In(0, 2 * kPi)};
      // The axis through (x, y, 1), the plate's mid plane, at its parameter 1 / cos(tilt).
      KyrMathPoint from, to;
      AxisEnds(c, from, to);
      const bool apart =
          std::all_of(chain.cylinders.begin(), chain.cylinders.end(), [&](const Upright& o) {
            KyrMathPoint a, b;
            AxisEnds(o, a, b);
            return SegmentDistance(from, to, a, b) > o.r + r + 0.05;
          });
      if (apart && MeetsThePlate(c)) chain.cylinders.push_back(c);
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

std::vector<Chain> Chains(int drilled, int bossed, int length) {
  std::vector<Chain> chains;
  KyrTestDraws draws(0x6472);
  for (int n = 1; n <= drilled + bossed; ++n) {
    const bool drill = n <= drilled;
    Chain chain{drill ? "Drilled" + std::to_string(n) : "Bossed" + std::to_string(n - drilled),
                {},
                drill ? Op::kAMinusB : Op::kUnion};
    while (static_cast<int>(chain.cylinders.size()) < length) {
      const double r = draws.In(0.3, 1.5), x = draws.In(-0.5, 10.5), y = draws.In(-0.5, 10.5);
      const auto& span = drill ? kHoleSpans[draws.Below(6)] : kBossSpans[draws.Below(4)];
      const Upright c{x, y, r, span[0], span[1]};
      // Apart from the others by 0.05 at least, and meeting the plate's square.
      const bool apart = std::all_of(
          chain.cylinders.begin(), chain.cylinders.end(),
          [&](const Upright& o) { return std::hypot(o.x - x, o.y - y) > o.r + r + 0.05; });
      if (apart && DiscInSquare(x, y, r) > 0) chain.cylinders.push_back(c);
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

// The area of the union of the discs (x, y, r): on each circle, the arcs no other disc covers,
// each adding its part of the boundary integral (x dy - y dx) / 2. A disc inside another (or
// equal to one listed before it) adds nothing; discs that touch cover one point of each other.
double UnionOfDiscsArea(const std::vector<Upright>& discs) {
  double area = 0;
  for (std::size_t i = 0; i < discs.size(); ++i) {
    const Upright& a = discs[i];
    std::vector<std::pair<double, double>> covered;  // angular stretches within [-pi, pi]
    bool inside = false;
    for (std::size_t j = 0; j < discs.size() && !inside; ++j) {
      if (j == i) continue;
      const Upright& b = discs[j];
      const double d = std::hypot(b.x - a.x, b.y - a.y);
      if (d < 1e-12 && std::fabs(a.r - b.r) < 1e-12) {
        inside = j < i;  // the same disc twice: the first one counts
        continue;
      }
      if (d + a.r <= b.r + 1e-12) inside = true;
      if (inside || d >= a.r + b.r - 1e-12 || d + b.r <= a.r + 1e-12) continue;
      const double mid = std::atan2(b.y - a.y, b.x - a.x);
      const double half =
          std::acos(std::clamp((a.r * a.r + d * d - b.r * b.r) / (2 * a.r * d), -1.0, 1.0));
      double lo = mid - half, hi = mid + half;
      if (lo < -kPi) {
        covered.emplace_back(lo + 2 * kPi, kPi);
        lo = -kPi;
      }
      if (hi > kPi) {
        covered.emplace_back(-kPi, hi - 2 * kPi);
        hi = kPi;
      }
      covered.emplace_back(lo, hi);
    }
    if (inside) continue;
    std::sort(covered.begin(), covered.end());
    const auto arc = [&a](double t0, double t1) {
      return 0.5 * (a.r * a.r * (t1 - t0) + a.r * a.x * (std::sin(t1) - std::sin(t0)) -
                    a.r * a.y * (std::cos(t1) - std::cos(t0)));
    };
    double from = -kPi;
    for (const auto& [lo, hi] : covered) {
      if (lo > from) area += arc(from, lo);
      from = std::max(from, hi);
    }
    if (from < kPi) area += arc(from, kPi);
  }
  return area;
}

// The exact volume of the plate [0, 10]^2 x [0, 2] less (or with) the upright cylinders of
// `chain` up to `count`, every disc inside the square: layer by layer between the heights where
// a cylinder starts or ends, the union of the discs that span the layer, inside the plate for
// holes, outside it for bosses.
double ExactOfOverlapping(const Chain& chain, std::size_t count) {
  std::vector<double> heights = {0, 2};
  for (std::size_t k = 0; k < count; ++k) {
    heights.push_back(chain.cylinders[k].z0);
    heights.push_back(chain.cylinders[k].z1);
  }
  std::sort(heights.begin(), heights.end());
  double volume = 200;
  for (std::size_t h = 0; h + 1 < heights.size(); ++h) {
    const double lo = heights[h], hi = heights[h + 1];
    if (hi - lo <= 0) continue;
    const bool inPlate = lo >= 0 && hi <= 2;
    if (inPlate != (chain.op == Op::kAMinusB)) continue;
    std::vector<Upright> layer;
    for (std::size_t k = 0; k < count; ++k)
      if (chain.cylinders[k].z0 <= lo && chain.cylinders[k].z1 >= hi)
        layer.push_back(chain.cylinders[k]);
    const double area = UnionOfDiscsArea(layer) * (hi - lo);
    volume += chain.op == Op::kAMinusB ? -area : area;
  }
  return volume;
}

// Holes and bosses placed against the ones before them, as parts are drilled and bossed: each
// new cylinder is drawn against an earlier one, touching it from outside (a line of contact),
// crossing it, on its axis with its radius (one cylindrical surface, another span), on its axis
// wider or narrower (a counterbore, a stepped boss), or inside it touching its wall; the seam of
// one cylinder in two turned anywhere about its axis. Every disc stays inside the plate's square
// so that the exact volume is the union of discs layer by layer.
std::vector<Chain> OverlappingChains(int drilled, int bossed, int length) {
  std::vector<Chain> chains;
  KyrTestDraws draws(0x6f76);
  for (int n = 1; n <= drilled + bossed; ++n) {
    const bool drill = n <= drilled;
    Chain chain{drill ? "DrilledAgainstTheLast" + std::to_string(n)
                      : "BossedAgainstTheLast" + std::to_string(n - drilled),
                {},
                drill ? Op::kAMinusB : Op::kUnion,
                true};
    int tries = 0;
    while (static_cast<int>(chain.cylinders.size()) < length && ++tries < 1000) {
      const auto& span = drill ? kHoleSpans[draws.Below(6)] : kBossSpans[draws.Below(4)];
      const double seam = draws.Below(2) ? draws.In(0, 2 * kPi) : 0.0;
      Upright c{draws.In(2, 8), draws.In(2, 8), draws.In(0.4, 1.5), span[0], span[1],
                KyrMathVector(0, 0, 1), seam};
      std::string placement = "first";
      if (!chain.cylinders.empty()) {
        const Upright& o = chain.cylinders[draws.Below(static_cast<int>(chain.cylinders.size()))];
        const double heading = draws.In(0, 2 * kPi);
        double d = 0;
        const int kind = draws.Below(6);
        switch (kind) {
          case 0: d = o.r + c.r; break;                       // touching outside
          case 1: d = draws.In(0.25, 0.9) * (o.r + c.r);      // crossing
                  if (d <= std::fabs(o.r - c.r) + 0.05) d = std::fabs(o.r - c.r) + 0.1;
                  break;
          case 2: c.r = o.r; break;                           // on its axis, its radius
          case 3: c.r = o.r + draws.In(0.2, 0.8); break;      // on its axis, wider
          case 4: c.r = o.r * draws.In(0.3, 0.8); break;      // on its axis, narrower
          default: c.r = o.r * draws.In(0.3, 0.7);            // inside, touching its wall
                   d = o.r - c.r;
        }
        static const char* const kPlacements[] = {"touching outside", "crossing",
                                                  "on its axis, its radius", "on its axis, wider",
                                                  "on its axis, narrower", "inside, touching"};
        placement = kPlacements[kind];
        placement += " cylinder " + std::to_string(&o - chain.cylinders.data() + 1);
        c.x = o.x + d * std::cos(heading);
        c.y = o.y + d * std::sin(heading);
      }
      // Inside the square by 0.1; apart from every cylinder it was not drawn against, or
      // crossing it by a clear margin, so that no contact is a near miss.
      if (c.x - c.r < 0.1 || c.x + c.r > 9.9 || c.y - c.r < 0.1 || c.y + c.r > 9.9) continue;
      const bool clear = std::all_of(
          chain.cylinders.begin(), chain.cylinders.end(), [&](const Upright& o) {
            const double d = std::hypot(o.x - c.x, o.y - c.y);
            const double near[] = {d - (o.r + c.r), d - std::fabs(o.r - c.r)};
            for (double gap : near)
              if (std::fabs(gap) > 1e-9 && std::fabs(gap) < 0.05) return false;
            return true;
          });
      if (!clear) continue;
      chain.cylinders.push_back(c);
      chain.placements.push_back(placement + (seam != 0 ? ", seam turned" : ""));
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

// The smallest chains of each placement, named: two holes through the plate or two bosses on
// its top, the second placed against the first.
std::vector<Chain> HandOverlappingChains() {
  const KyrMathVector z(0, 0, 1);
  const auto hole = [&z](double x, double y, double r, double seam = 0) {
    return Upright{x, y, r, -1, 3, z, seam};
  };
  const auto boss = [&z](double x, double y, double r, double seam = 0) {
    return Upright{x, y, r, 2, 3, z, seam};
  };
  // The cylinder of radius 1.5 touching the one of radius 1 about (4, 5) from outside, its
  // centre at `angle` from x, from z0 to z1, its seam turned by 2.
  const auto at = [&z](double angle, double z0, double z1) {
    return Upright{4 + 2.5 * std::cos(angle), 5 + 2.5 * std::sin(angle), 1.5, z0, z1, z, 2};
  };
  return {
      {"HoleTouchingAHole", {hole(4, 5, 1), hole(6.5, 5, 1.5)}, Op::kAMinusB, true},
      {"BossTouchingABoss", {boss(4, 5, 1), boss(6.5, 5, 1.5)}, Op::kUnion, true},
      {"HoleInsideAHoleTouchingIt", {hole(5, 5, 1.5), hole(5.8, 5, 0.7)}, Op::kAMinusB, true},
      {"HoleOnAHolesAxisAndRadius", {hole(5, 5, 1.2), {5, 5, 1.2, 1, 3, z, 0}}, Op::kAMinusB,
       true},
      {"HoleOnAHolesAxisAndRadiusSeamTurned", {hole(5, 5, 1.2), {5, 5, 1.2, 1, 3, z, 2}},
       Op::kAMinusB, true},
      {"BossOnABossAxisAndRadius", {boss(5, 5, 1.2), {5, 5, 1.2, 1, 4, z, 0}}, Op::kUnion, true},
      {"HoleTouchingABlindHoleEndingOnTheTop", {{4, 5, 1, 1, 2, z, 0}, hole(6.5, 5, 1.5)},
       Op::kAMinusB, true},
      {"HoleTouchingABlindHoleFromTheTop", {{4, 5, 1, 1, 3, z, 0}, hole(6.5, 5, 1.5)},
       Op::kAMinusB, true},
      {"HoleTouchingABlindHoleItsSeamAway", {{4, 5, 1, 1, 3, z, 2}, hole(6.5, 5, 1.5)},
       Op::kAMinusB, true},
      {"HoleTouchingAHoleItsSeamAway", {hole(4, 5, 1, 2), hole(6.5, 5, 1.5)}, Op::kAMinusB, true},
      // Within the resolution of touching, either way.
      {"HoleTouchingABlindHoleWithinTheResolutionApart",
       {{4, 5, 1, 1, 3, z, 2}, hole(6.5 + 1e-9, 5, 1.5)}, Op::kAMinusB, true},
      {"HoleTouchingABlindHoleWithinTheResolutionInside",
       {{4, 5, 1, 1, 3, z, 2}, hole(6.5 - 1e-9, 5, 1.5)}, Op::kAMinusB, true},
      // Touching along a line off the sides of the cylinders' boxes.
      {"HoleTouchingABlindHoleAtAnAngle", {{4, 5, 1, 1, 3, z, 2}, at(1, -1, 3)}, Op::kAMinusB,
       true},
      {"ShallowHoleTouchingADeeperOneAtAnAngle", {{4, 5, 1, 0.5, 2, z, 0}, at(1, 1, 3)},
       Op::kAMinusB, true},
      {"DeepHoleTouchingAShallowerOneAtAnAngle", {{4, 5, 1, 1, 2, z, 0}, at(1, 0.5, 3)},
       Op::kAMinusB, true},
      {"HolesOfOneDepthTouchingAtAnAngle", {{4, 5, 1, 1, 3, z, 0}, at(1, 1, 2)}, Op::kAMinusB,
       true},
      // Two blind holes with their bottoms on one plane touching along a line from bottom to
      // top, the first one's seam away from the line.
      {"HolesOfOneDepthTouchingTheFirstsSeamAway",
       {{4, 5, 1, 1, 3, z, 2}, {6.5, 5, 1.5, 1, 2, z, 2}}, Op::kAMinusB, true},
      {"BossesOfOneHeightTouchingTheFirstsSeamAway",
       {{4, 5, 1, 2, 3, z, 2}, {6.5, 5, 1.5, 2, 3, z, 2}}, Op::kUnion, true},
      // A hole through the plate on the first one's axis, wider, takes in the line of contact of
      // a blind hole and a hole from below the first one's bottom through the top.
      {"CounterboreOverTheLineWhereTwoHolesTouch",
       {{4, 5, 1, 1, 3, z, 2}, {6.5, 5, 1.5, 0.5, 3, z, 2}, {4, 5, 1.4, -1, 3, z, 0}},
       Op::kAMinusB, true},
      // The line of contact of the two holes above, left in the wider hole's lateral face, which
      // a third hole then cuts away from it (the line stays on the piece that is kept), and the
      // same with bosses on the top.
      {"HoleCrossingTheWallOfTwoHolesTouchingAlongALine",
       {{4, 5, 1, 1, 3, z, 2}, {6.5, 5, 1.5, 0.5, 3, z, 2}, {8.2, 5, 0.6, -1, 3, z, 0}},
       Op::kAMinusB, true},
      {"BossCrossingTheWallOfTwoBossesTouchingAlongALine",
       {{4, 5, 1, 2, 3, z, 2}, {6.5, 5, 1.5, 2, 3.5, z, 2}, {8.2, 5, 0.6, 2, 4, z, 0}},
       Op::kUnion, true},
      // Two crossing blind holes from the bottom ending on one plane, and a hole from the top
      // inside the first, touching its wall, that the second's rim crosses on that plane: the
      // ceiling keeps two faces there, and the body checker's run on that body once left engine
      // edges on the rim between them, where any later boolean stopped (4506), here a hole far
      // from them.
      {"HoleAwayFromTwoBlindHolesWhoseCeilingAHoleFromTheTopCuts",
       {{5, 5, 1, -1, 1, z, 0}, {5.5828350967469271, 4.6635, 0.327, 1, 3, z, 0},
        {5, 2.35, 2.07, -1, 1, z, 0}, {8.5, 8.5, 0.5, -1, 3, z, 0}},
       Op::kAMinusB, true},
      // A blind hole from the bottom plane, a wider one from the top down to its ceiling (a
      // stepped hole), a hole through crossing both, then a hole through inside the wider one
      // touching its wall, whose circle cuts the step and touches the step's outer rim: the
      // check of the step against the last hole's wall made a point at the start of a circle's
      // p-curve at an angle read as -1e-15, which was refused, so the check found the two
      // faces crossing.
      {"HoleInsideASteppedHoleTouchingItsWallAcrossTheStep",
       {{5, 5, 1, 0, 1, z, 0}, {4.0523280790738525, 3.5407132117749622, 1.15, -1, 3, z, 0},
        {5, 5, 1.2, 1, 3, z, 0}, {5.5355306633392996, 4.8362718453552676, 0.64, -1, 3, z, 0}},
       Op::kAMinusB, true},
      // A hole from the top inside a blind hole from the bottom, touching its wall, starting on
      // its ceiling: the two discs on the ceiling's plane touch at one point of its rim, the one
      // point the two lateral faces share.
      {"HoleFromTheTopOnABlindHolesCeilingTouchingItsRim",
       {{5, 5, 1.5, -1, 1, z, 2}, {5.8, 5, 0.7, 1, 3, z, 0}}, Op::kAMinusB, true},
      {"HoleFromTheTopOnABlindHolesCeilingTouchingItsRimBothSeamsAway",
       {{5, 5, 1.5, -1, 1, z, 2}, {5.8, 5, 0.7, 1, 3, z, 2}}, Op::kAMinusB, true},
      {"BossOnTheTopTouchingABossThroughAtAnAngle", {{4, 5, 1, -1, 3, z, 0}, at(1, 2, 3)},
       Op::kUnion, true},
      {"BossThroughTouchingABossOnTheTopAtAnAngle", {{4, 5, 1, 2, 3, z, 0}, at(1, -1, 3)},
       Op::kUnion, true},
      {"BlindHoleTouchingAHole", {hole(4, 5, 1), {6.5, 5, 1.5, 1, 3, z, 0}}, Op::kAMinusB, true},
      {"BossTouchingABossThroughThePlate", {{4, 5, 1, -1, 3, z, 0}, boss(6.5, 5, 1.5)},
       Op::kUnion, true},
      {"BossThroughThePlateTouchingABoss", {boss(4, 5, 1), {6.5, 5, 1.5, -1, 3, z, 0}},
       Op::kUnion, true},
  };
}

// The chains that fail today, each with the start of one fault it shows. The chains of
// cylinders placed against each other show: a cylinder on another's axis with its radius (one
// cylindrical surface twice, parametrised two ways when the seams differ: the copy's circle, cut
// where it crosses the other's seam, is laid onto the intersection edges and then stops in the
// homogenisation of the confusions and stops after it, in the shell's comparisons of missing
// vertices: in the touch-and-go report (Abort, no live neighbouring edge to carry the vertex
// onto) or where a missing vertex absorbs the limit at its place in the homogenisation table
// (Abort, the bossed chains 3, 5 and 6), or earlier,
// in the copy of the loops onto the confused face or the destruction of a degenerate confusion
// limit edge (4508); with the seams together, 4506 in a later step).
const std::map<std::string, std::string> kKnownFailures = {
    {"HoleOnAHolesAxisAndRadiusSeamTurned",
     "step 2: the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
    {"DrilledAgainstTheLast3",
     "step 3 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
    {"DrilledAgainstTheLast8",
     "step 3 (on its axis, its radius cylinder 1, seam turned): the boolean fails: TopObInBoolFaceFaceFailed_ERR_4508"},
    {"DrilledAgainstTheLast13",
     "step 5 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
    {"DrilledAgainstTheLast16",
     "step 3 (on its axis, its radius cylinder 2): the boolean fails: Abort"},
    {"DrilledAgainstTheLast20",
     "step 4 (on its axis, its radius cylinder 1): the boolean fails: Abort"},
    {"DrilledAgainstTheLast21",
     "step 5 (on its axis, its radius cylinder 4, seam turned): the boolean fails: Abort"},
    {"DrilledAgainstTheLast22",
     "step 4 (on its axis, its radius cylinder 2, seam turned): the boolean fails: TopObInBoolFaceFaceFailed_ERR_4508"},
    {"DrilledAgainstTheLast23",
     "step 4 (on its axis, its radius cylinder 2): the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
    {"DrilledAgainstTheLast24",
     "step 3 (on its axis, its radius cylinder 1, seam turned): the boolean fails: TopObInBoolImpossibleReport_ERR_4506"},
    {"BossedAgainstTheLast3",
     "step 4 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
    {"BossedAgainstTheLast5",
     "step 3 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
    {"BossedAgainstTheLast6",
     "step 2 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
    {"BossedAgainstTheLast9",
     "step 3 (on its axis, its radius cylinder 1, seam turned): the boolean fails: TopObInBoolFaceFaceFailed_ERR_4508"},
    {"BossedAgainstTheLast10",
     "step 2 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
    {"BossedAgainstTheLast14",
     "step 2 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
    {"BossedAgainstTheLast15",
     "step 2 (on its axis, its radius cylinder 1, seam turned): the boolean fails: Abort"},
};

std::string FaultsOfChain(const Chain& chain) {
  std::vector<std::string> faults;
  KyrGeoFactory factory;
  KyrBody* running = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  double exact = 200;
  for (std::size_t k = 0; k < chain.cylinders.size() && running && faults.empty(); ++k) {
    const std::string tag =
        "step " + std::to_string(k + 1) +
        (k < chain.placements.size() ? " (" + chain.placements[k] + ")" : std::string()) + ": ";
    const Upright& c = chain.cylinders[k];
    KyrBody* cylinder =
        c.Tilted() || c.seam != 0 ? KyrTestCylinderAlong::CylinderAlong(KyrMathPoint(c.x, c.y, 0), c.axis, c.r,
                                                         c.z0, c.z1, c.seam)(factory)
                   : KyrMakeCylinder(factory, KyrMathPoint(c.x, c.y, c.z0), c.r, c.z1 - c.z0);
    if (!cylinder) return tag + "the cylinder could not be made\n";
    if (chain.overlapping) {
      exact = ExactOfOverlapping(chain, k + 1);
    } else {
      const double common = CommonWithPlate(c);
      exact += chain.op == Op::kUnion ? kPi * c.r * c.r * (c.z1 - c.z0) - common : -common;
    }
    ForgetOwedMembersMet();
    std::string error;
    KyrBody* result = RunBoolean(factory, EntryOf(chain.op), running, cylinder, error);
    if (!NoOwedMemberMet())
      faults.push_back(tag + "met members not built yet: " + KyrNotYetBuiltHooks::MembersMet());
    if (!error.empty()) {
      faults.push_back(tag + "the boolean fails: " + error);
      break;
    }
    if (!result) {
      faults.push_back(tag + "no result body");
      break;
    }
    const KyrSolidMeasures m = KyrMeasureSolid(result);
    if (m.openShells > 0) faults.push_back(tag + std::to_string(m.openShells) + " open shells");
    if (m.lumps != 1) faults.push_back(tag + std::to_string(m.lumps) + " lumps");
    if (!(std::fabs(m.volume - exact) <= 1e-6 * exact)) {
      std::ostringstream os;
      os.precision(12);
      os << tag << "volume " << m.volume << ", exact " << exact;
      faults.push_back(os.str());
    }
    KyrListPtrKyrIOrxObject checked;
    checked.Append(result);
    if (const int found = KyrTestCheckUpFaults(&factory, checked, "drilled plate"))
      faults.push_back(tag + "check-up: " + std::to_string(found) + " faults");
    if (const std::string found = KyrBodyCheckerFaults(factory, result); !found.empty())
      faults.push_back(tag + "body checker: invalid (" + found + ")");
    running = result;
  }
  ::SetFactory(nullptr);
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  if (!text.empty() && chain.overlapping) {
    // The cylinders, so that a failing chain can be made again by hand.
    std::ostringstream os;
    os.precision(17);
    for (const Upright& c : chain.cylinders)
      os << "  cylinder (" << c.x << ", " << c.y << ") r " << c.r << " z " << c.z0 << ".." << c.z1
         << " seam " << c.seam << "\n";
    text += os.str();
  }
  return text;
}

class KyrDrilledPlateChainTest : public ::testing::TestWithParam<Chain> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
};

}  // namespace

// The disc's part in the square: whole, halved by a side, a quarter at a corner, nothing beyond.
TEST(KyrDrilledPlateVolume, DiscInTheSquare_MatchesItsLimits) {
  EXPECT_NEAR(DiscInSquare(5, 5, 1.5), kPi * 2.25, 1e-12);
  EXPECT_NEAR(DiscInSquare(10, 4, 1), kPi / 2, 1e-12);
  EXPECT_NEAR(DiscInSquare(0, 10, 1.2), kPi * 1.44 / 4, 1e-12);
  EXPECT_EQ(DiscInSquare(11.5, 5, 1), 0);
  EXPECT_NEAR(CommonWithPlate({5, 5, 1, -1, 1}), kPi, 1e-12);
}

// The union of discs: apart or touching (the sum), the same disc twice or one inside another
// (the larger), crossing (the sum less the lens), three in a row each crossing the next.
TEST(KyrDrilledPlateVolume, UnionOfDiscs_MatchesTheClosedForms) {
  const auto lens = [](double r1, double r2, double d) {
    return r1 * r1 * std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1)) +
           r2 * r2 * std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2)) -
           0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
  };
  const auto disc = [](double x, double y, double r) { return Upright{x, y, r, 0, 1}; };
  EXPECT_NEAR(UnionOfDiscsArea({disc(3, 3, 1), disc(6, 3, 1.5)}), kPi * 3.25, 1e-12);
  EXPECT_NEAR(UnionOfDiscsArea({disc(3, 3, 1), disc(5.5, 3, 1.5)}), kPi * 3.25, 1e-12);
  EXPECT_NEAR(UnionOfDiscsArea({disc(4, 4, 1.2), disc(4, 4, 1.2)}), kPi * 1.44, 1e-12);
  EXPECT_NEAR(UnionOfDiscsArea({disc(4, 4, 0.5), disc(4.7, 4, 1.2)}), kPi * 1.44, 1e-12);
  EXPECT_NEAR(UnionOfDiscsArea({disc(4, 4, 1), disc(5.2, 4.5, 0.8)}),
              kPi * 1.64 - lens(1, 0.8, std::hypot(1.2, 0.5)), 1e-12);
  EXPECT_NEAR(UnionOfDiscsArea({disc(2, 5, 1), disc(3.5, 5, 1), disc(5, 5, 1)}),
              3 * kPi - 2 * lens(1, 1, 1.5), 1e-12);
  // Holes through the plate, a counterbore over the first: the plate less the wide disc on its
  // depth and the narrow one below it.
  Chain bored{"", {{5, 5, 1, -1, 3}, {5, 5, 1.5, 1, 3}}, Op::kAMinusB, true};
  EXPECT_NEAR(ExactOfOverlapping(bored, 2), 200 - kPi * 1 - kPi * 2.25, 1e-12);
}

// The body checker reads a body and leaves it as it found it: on the plate with the two blind
// holes and the hole from the top of the row above, whose ceiling keeps two faces on one plane,
// its check of those two faces against each other made confused edges on both uses of the edge
// between them and left them there.
TEST(KyrDrilledPlateBodyChecker, CheckingTwoFacesOnOnePlane_LeavesNoEngineEdgeOnTheirEdge) {
  KyrGeoFactory factory;
  KyrBody* plate = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  const Upright holes[] = {{5, 5, 1, -1, 1},
                           {5.5828350967469271, 4.6635, 0.327, 1, 3},
                           {5, 2.35, 2.07, -1, 1}};
  for (const Upright& c : holes) {
    KyrBody* cylinder = KyrMakeCylinder(factory, KyrMathPoint(c.x, c.y, c.z0), c.r, c.z1 - c.z0);
    ASSERT_NE(cylinder, nullptr);
    std::string error;
    plate = RunBoolean(factory, EntryOf(Op::kAMinusB), plate, cylinder, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_NE(plate, nullptr);
  }
  EXPECT_EQ(KyrBodyCheckerFaults(factory, plate), "");
  KyrListPtrKyrCell edges;
  plate->GetAllCells(edges, 1);
  int laid = 0;
  for (int e = 1; e <= edges.Size(); ++e) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[e]);
    ASSERT_NE(edge, nullptr);
    for (int o = 0; o < edge->GetSubdEdges().GetCount(); ++o)
      if (KyrSubdEdge* use = edge->GetSubdEdges()[o]) laid += use->GetIsoDimContentsCount();
  }
  EXPECT_EQ(laid, 0);
  ::SetFactory(nullptr);
}

// The plate with two holes touching along a line (a blind hole from the top and a deeper one
// beside it, both seams away from the line), which the wider hole's lateral face keeps as a
// dangling edge, intersected with a box that cuts that face away from the line: the line stays
// an edge of both lateral faces of the piece kept.
TEST(KyrDrilledPlateTouchingLine, IntersectionCuttingTheFaceAwayFromTheLine_KeepsIt) {
  KyrGeoFactory factory;
  KyrBody* plate = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  const KyrMathVector z(0, 0, 1);
  const Upright holes[] = {{4, 5, 1, 1, 3, z, 2}, {6.5, 5, 1.5, 0.5, 3, z, 2}};
  std::string error;
  for (const Upright& c : holes) {
    KyrBody* cylinder = KyrTestCylinderAlong::CylinderAlong(KyrMathPoint(c.x, c.y, 0), c.axis, c.r,
                                                            c.z0, c.z1, c.seam)(factory);
    ASSERT_NE(cylinder, nullptr);
    plate = RunBoolean(factory, EntryOf(Op::kAMinusB), plate, cylinder, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_NE(plate, nullptr);
  }
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(4.5, 0, -1), KyrMathPoint(10, 5.8, 3));
  ForgetOwedMembersMet();
  KyrBody* result = RunBoolean(factory, EntryOf(Op::kInter), plate, box, error);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_NE(result, nullptr);
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  const double exact = 5.5 * 5.8 * 2 -
                       KyrTestSections::DiscInRectangleArea(4, 5, 1, 4.5, 10, 0, 5.8) * 1 -
                       KyrTestSections::DiscInRectangleArea(6.5, 5, 1.5, 4.5, 10, 0, 5.8) * 1.5;
  EXPECT_NEAR(m.volume, exact, 1e-6 * exact);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.openShells, 0);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(result);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory, checked, "plate with the line kept"), 0);
  EXPECT_EQ(KyrBodyCheckerFaults(factory, result), "");
  ::SetFactory(nullptr);
}

namespace {

TEST_P(KyrDrilledPlateChainTest, EachStep_GivesTheExactSolidSoFar) {
  const Chain& chain = GetParam();
  const std::string faults = Isolated([&chain] { return FaultsOfChain(chain); });
  ExpectAsListed(faults, ListedFault(kKnownFailures, chain.name));
}

INSTANTIATE_TEST_SUITE_P(Slanted, KyrDrilledPlateChainTest,
                         ::testing::ValuesIn(TiltedChains(20, 5)),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(HandOverlapping, KyrDrilledPlateChainTest,
                         ::testing::ValuesIn(HandOverlappingChains()),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(Overlapping, KyrDrilledPlateChainTest,
                         ::testing::ValuesIn(OverlappingChains(24, 16, 5)),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(Drawn, KyrDrilledPlateChainTest, ::testing::ValuesIn(Chains(30, 20, 6)),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

}  // namespace

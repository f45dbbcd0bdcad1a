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
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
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

// The chains that fail today, each with the start of one fault it shows (none does).
const std::map<std::string, std::string> kKnownFailures = {
};

std::string FaultsOfChain(const Chain& chain) {
  std::vector<std::string> faults;
  KyrGeoFactory factory;
  KyrBody* running = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  double exact = 200;
  for (std::size_t k = 0; k < chain.cylinders.size() && running && faults.empty(); ++k) {
    const std::string tag = "step " + std::to_string(k + 1) + ": ";
    const Upright& c = chain.cylinders[k];
    KyrBody* cylinder =
        c.Tilted() ? KyrTestCylinderAlong::CylinderAlong(KyrMathPoint(c.x, c.y, 0), c.axis, c.r,
                                                         c.z0, c.z1, c.seam)(factory)
                   : KyrMakeCylinder(factory, KyrMathPoint(c.x, c.y, c.z0), c.r, c.z1 - c.z0);
    if (!cylinder) return tag + "the cylinder could not be made\n";
    const double common = CommonWithPlate(c);
    exact += chain.op == Op::kUnion ? kPi * c.r * c.r * (c.z1 - c.z0) - common : -common;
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

INSTANTIATE_TEST_SUITE_P(Drawn, KyrDrilledPlateChainTest, ::testing::ValuesIn(Chains(30, 20, 6)),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                           return info.param.name;
                         });

}  // namespace

// The plate whose top rim is rounded along a chain of three rounds (a cylinder, a torus about the
// rounded vertical corner, a cylinder) and an upright cylinder about the corner's axis, from
// below the plate to above it: the cylinder meets the torus round along a circle about its axis
// and the straight rounds along space curves, and past the corner's radius it also crosses the
// walls x = a and y = b. Every operation in both orders where the order matters: exact volumes
// (the plate's height over the disc, integrated) within 1e-6 relative, closed shells, a clean
// check-up and body checker, no owed member met.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedChain.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The plate: 10 x 8 x 2, its vertical corner of radius 3, its rim rounds of radius 1.
constexpr double kA = 10, kB = 8, kC = 2, kR = 3, kr = 1;
// The cylinder runs from z = -1 to z = c + 1.
constexpr double kBelow = 1, kLength = kC + 2;

// The integral of f over [lo, hi] by the double-exponential rule, which keeps its accuracy with
// the square-root ends of the integrands here.
double Integral(const std::function<double(double)>& f, double lo, double hi) {
  if (!(hi > lo)) return 0;
  const double half = (hi - lo) / 2, mid = (hi + lo) / 2, h = 1.0 / 64;
  double sum = 0;
  for (int k = -400; k <= 400; ++k) {
    const double t = k * h;
    const double s = (kPi / 2) * std::sinh(t);
    const double x = std::tanh(s);
    const double w = (kPi / 2) * std::cosh(t) / (std::cosh(s) * std::cosh(s));
    if (w < 1e-300 || std::fabs(x) >= 1) continue;
    sum += w * f(mid + half * x);
  }
  return sum * h * half;
}

// The plate's height at distance s inward from the corner's axis, or across from the straight
// rims' spines (the same profile): c inside the rounds, the round's arc across them.
double Height(double s) {
  if (s <= kR - kr) return kC;
  if (s >= kR) return kC - kr;
  const double d = s - (kR - kr);
  return kC - kr + std::sqrt(kr * kr - d * d);
}

// The volume of the plate inside the upright cylinder of radius rho about the corner's axis
// (rho below a - R and b - R): the quarter of the disc behind both walls' planes at full height,
// the quarter towards the corner turned about the axis, the two quarters towards the straight
// rims as strips across them.
double Common(double rho) {
  const double reach = std::min(rho, kR);
  const double turned =
      (kPi / 2) * (Integral([](double s) { return Height(s) * s; }, 0, std::min(reach, kR - kr)) +
                   Integral([](double s) { return Height(s) * s; }, std::min(reach, kR - kr),
                            reach));
  auto strip = [rho](double t) { return Height(t) * std::sqrt(std::max(0.0, rho * rho - t * t)); };
  const double strips =
      2 * (Integral(strip, 0, std::min(reach, kR - kr)) + Integral(strip, std::min(reach, kR - kr), reach));
  return kC * kPi * rho * rho / 4 + turned + strips;
}

// The exact volume of `op` on the plate (volume `plate`) and a tool (volume `tool`) that hold
// `common` in common.
double ExactVolume(KyrTouchingTable::Op op, double plate, double tool, double common) {
  switch (op) {
    case KyrTouchingTable::Op::kUnion:
      return plate + tool - common;
    case KyrTouchingTable::Op::kInter:
      return common;
    case KyrTouchingTable::Op::kAMinusB:
      return plate - common;
    case KyrTouchingTable::Op::kBMinusA:
      return tool - common;
  }
  return 0;
}

// What is wrong with `op` of the plate and the tool (the tool first when `toolFirst`) through the
// public entry: a member not built yet met, a failure, a result with open shells, a volume off
// `exact` by more than 1e-6 of it, the check-up's or the body checker's findings; empty when
// nothing is.
std::string PlateRunFaults(KyrGeoFactory& factory, KyrTouchingTable::Op op, bool toolFirst,
                           KyrBody* plate, KyrBody* tool, double exact, const char* label) {
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(op),
                                                 toolFirst ? tool : plate,
                                                 toolFirst ? plate : tool, error);
  std::ostringstream faults;
  faults.precision(12);
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet() << "; ";
  if (!error.empty()) return faults.str() + "the boolean fails: " + error;
  if (!result) return faults.str() + "no result body";
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  if (m.openShells > 0) faults << m.openShells << " open shells; ";
  if (!(std::fabs(m.volume - exact) <= 1e-6 * exact))
    faults << "volume " << m.volume << ", exact " << exact << "; ";
  KyrListPtrKyrIOrxObject checked;
  checked.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, label))
    faults << "check-up: " << found << " faults; ";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "; ";
  ::SetFactory(nullptr);
  return faults.str();
}

struct CutRow {
  const char* name;
  double rho;
};
void PrintTo(const CutRow& row, std::ostream* os) { *os << row.name; }

class KyrRoundedChainCutTest : public ::testing::TestWithParam<CutRow> {};

std::string RunFaults(const CutRow& row, KyrTouchingTable::Op op, bool cylinderFirst) {
  KyrGeoFactory factory;
  const KyrTestRoundedChain plate = KyrMakeTestRoundedChain(factory, kA, kB, kC, kR, kr);
  KyrBody* tool =
      KyrMakeCylinder(factory, KyrMathPoint(kA - kR, kB - kR, -kBelow), row.rho, kLength);
  if (!plate.body || !tool) return "the operands could not be made";
  return PlateRunFaults(factory, op, cylinderFirst, plate.body, tool,
                        ExactVolume(op, KyrTestRoundedChainVolume(kA, kB, kC, kR, kr),
                                    kPi * row.rho * row.rho * kLength, Common(row.rho)),
                        "rounded chain and cylinder");
}

// The quadrature against values computed apart, to 18 digits with 30-digit arithmetic (each
// integral split where the height's profile changes form), and a quarter disc's area.
TEST(KyrRoundedChainCutVolume, Quadrature_MatchesValuesComputedApart) {
  EXPECT_NEAR(Integral([](double t) { return std::sqrt(4 - t * t); }, 0, 2), kPi, 1e-12);
  const struct {
    double rho, common;
  } rows[] = {{1.5, 14.1371669411540696},
              {2.05, 26.405010942078336},
              {2.5, 39.1583260698002277},
              {3.0, 55.1762039106019847},
              {3.5, 67.5819995385688965}};
  for (const auto& row : rows) EXPECT_NEAR(Common(row.rho), row.common, 1e-10) << row.rho;
  // Inside the corner's radius less the round's, the common part is the full-height disc.
  EXPECT_NEAR(Common(1.5), kPi * 1.5 * 1.5 * kC, 1e-10);
}

TEST_P(KyrRoundedChainCutTest, BothOrders_ExactVolumeAndSound) {
  const CutRow row = GetParam();
  for (const KyrTouchingTable::Op op : KyrTouchingTable::kOps)
    for (const bool cylinderFirst : KyrTouchingTable::OrdersOf(op)) {
      SCOPED_TRACE(std::string(KyrTouchingTable::NameOf(op)) +
                   (cylinderFirst ? ", cylinder first" : ", plate first"));
      EXPECT_EQ(KyrTouchingTable::Isolated([&] { return RunFaults(row, op, cylinderFirst); }), "");
    }
}

// The plate and a box over its rounded corner, [a - R - 1, a + 1] x [b - R - 1, b + 1] x
// [h, c + 1]: its floor z = h cuts the three rounds (along lines on the straight ones, a circle
// on the torus) and its sides x = a - R - 1 and y = b - R - 1 cut the straight rounds across
// (quarter circles). At a height z above c - r the plate's section inside the box is the square
// of side R + 1 - d with its corner rounded by R - d, d = r - sqrt(r^2 - (z - c + r)^2) the
// rounds' inset there; the common volume is that area integrated from h to c.
double CornerCommon(double h, double R = kR, double r = kr) {
  auto area = [R, r](double z) {
    const double e = z - (kC - r);
    const double d = e <= 0 ? 0.0 : r - std::sqrt(std::max(0.0, r * r - e * e));
    const double side = R + 1 - d, corner = R - d;
    return side * side - corner * corner * (1 - kPi / 4);
  };
  return Integral(area, h, std::max(h, kC - r)) + Integral(area, std::max(h, kC - r), kC);
}

struct BoxRow {
  const char* name;
  double h;
  // For a row that still fails, a piece of the failure it gives (its reason in the row's
  // comment); the row then fails once it passes or fails otherwise.
  const char* known = nullptr;
  // The corner's radius and the rounds' radius of the plate.
  double R = kR, r = kr;
};
void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }

class KyrRoundedChainCornerBoxTest : public ::testing::TestWithParam<BoxRow> {};

std::string BoxFaults(const BoxRow& row, KyrTouchingTable::Op op, bool boxFirst) {
  KyrGeoFactory factory;
  const KyrTestRoundedChain plate = KyrMakeTestRoundedChain(factory, kA, kB, kC, row.R, row.r);
  const KyrMathPoint lo(kA - row.R - 1, kB - row.R - 1, row.h), hi(kA + 1, kB + 1, kC + 1);
  KyrBody* tool = KyrMakeBox(factory, lo, hi);
  if (!plate.body || !tool) return "the operands could not be made";
  const double box = (hi.GetX() - lo.GetX()) * (hi.GetY() - lo.GetY()) * (hi.GetZ() - lo.GetZ());
  return PlateRunFaults(factory, op, boxFirst, plate.body, tool,
                        ExactVolume(op, KyrTestRoundedChainVolume(kA, kB, kC, row.R, row.r), box,
                                    CornerCommon(row.h, row.R, row.r)),
                        "rounded chain and box");
}

TEST(KyrRoundedChainCornerBoxVolume, Section_MatchesTheWholeCorner) {
  // From the floor the box holds the corner's share of the plate: the footprint's corner square
  // of side R + 1 with its round, at full height, less the rounds' notch along the three rims
  // inside the box (1 along each straight rim, a quarter turn about the corner).
  const struct {
    double R, r;
  } plates[] = {{kR, kr}, {kR, 0.5}, {2.5, 1.2}};
  for (const auto& p : plates) {
    const double notch = p.r * p.r * (1 - kPi / 4);
    const double moment = p.r * p.r * (p.R - p.r / 2) - (kPi * p.r * p.r / 4) * (p.R - p.r) -
                          p.r * p.r * p.r / 3;
    const double whole = ((p.R + 1) * (p.R + 1) - p.R * p.R * (1 - kPi / 4)) * kC - 2 * notch -
                         (kPi / 2) * moment;
    EXPECT_NEAR(CornerCommon(0, p.R, p.r), whole, 1e-10) << p.R << " " << p.r;
  }
}

TEST_P(KyrRoundedChainCornerBoxTest, BothOrders_ExactVolumeAndSound) {
  const BoxRow row = GetParam();
  std::string faults;
  for (const KyrTouchingTable::Op op : KyrTouchingTable::kOps)
    for (const bool boxFirst : KyrTouchingTable::OrdersOf(op)) {
      const std::string found =
          KyrTouchingTable::Isolated([&] { return BoxFaults(row, op, boxFirst); });
      if (!found.empty())
        faults += std::string(KyrTouchingTable::NameOf(op)) +
                  (boxFirst ? ", box first: " : ", plate first: ") + found + "\n";
    }
  if (!row.known) {
    EXPECT_EQ(faults, "");
    return;
  }
  if (faults.empty()) FAIL() << "row now passes: take it off the known failures";
  if (faults.find(row.known) == std::string::npos)
    FAIL() << "fails otherwise than known (\"" << row.known << "\"):\n" << faults;
  GTEST_SKIP() << "known failure: " << faults;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrRoundedChainCornerBoxTest,
                         ::testing::ValuesIn({BoxRow{"FloorBelowTheRounds", 0.5},
                                              // The floor holds the rounds' tangent lines on
                                              // the walls: the corner's circle and the walls'
                                              // lines on the floor end at the plate's vertices
                                              // (a, b - R) and (a - R, b); with the box first
                                              // its floor is rebuilt after the plate's loops
                                              // are cut there. Thinner rounds, and a tighter
                                              // corner with thicker ones, the same way.
                                              BoxRow{"FloorAtTheRoundsTangentLines", kC - kr},
                                              BoxRow{"FloorAtTheThinRoundsTangentLines",
                                                     kC - 0.5, nullptr, kR, 0.5},
                                              BoxRow{"FloorAtTheTightCornersTangentLines",
                                                     kC - 1.2, nullptr, 2.5, 1.2},
                                              // The floor cuts the rounds' shared quarter
                                              // circles: the cut rounds still meet tangentially
                                              // along what is left of them.
                                              BoxRow{"FloorLowInTheRounds", kC - 3 * kr / 4},
                                              BoxRow{"FloorThroughTheRounds", kC - kr / 2},
                                              BoxRow{"FloorHighInTheRounds", kC - kr / 4},
                                              BoxRow{"FloorNearTheTop", kC - kr / 10}}),
                         [](const ::testing::TestParamInfo<BoxRow>& info) {
                           return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Layouts, KyrRoundedChainCutTest,
                         ::testing::ValuesIn({CutRow{"InsideTheTop", 1.5},
                                              CutRow{"AcrossTheRounds", 2.5},
                                              CutRow{"JustInsideTheRounds", 2.05},
                                              CutRow{"ThroughTheWalls", 3.5}}),
                         [](const ::testing::TestParamInfo<CutRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

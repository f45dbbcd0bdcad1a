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
  const double rounded = KyrTestRoundedChainVolume(kA, kB, kC, kR, kr);
  const double cylinder = kPi * row.rho * row.rho * kLength;
  const double common = Common(row.rho);
  double exact = 0;
  switch (op) {
    case KyrTouchingTable::Op::kUnion:
      exact = rounded + cylinder - common;
      break;
    case KyrTouchingTable::Op::kInter:
      exact = common;
      break;
    case KyrTouchingTable::Op::kAMinusB:
      exact = rounded - common;
      break;
    case KyrTouchingTable::Op::kBMinusA:
      exact = cylinder - common;
      break;
  }
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(op),
                                                 cylinderFirst ? tool : plate.body,
                                                 cylinderFirst ? plate.body : tool, error);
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
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "rounded chain and cylinder"))
    faults << "check-up: " << found << " faults; ";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "; ";
  ::SetFactory(nullptr);
  return faults.str();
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

INSTANTIATE_TEST_SUITE_P(Layouts, KyrRoundedChainCutTest,
                         ::testing::ValuesIn({CutRow{"InsideTheTop", 1.5},
                                              CutRow{"AcrossTheRounds", 2.5},
                                              CutRow{"JustInsideTheRounds", 2.05},
                                              CutRow{"ThroughTheWalls", 3.5}}),
                         [](const ::testing::TestParamInfo<CutRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

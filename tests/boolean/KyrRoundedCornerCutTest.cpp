// A box whose three edges at the corner (a, b, c) are rounded with radius r onto a spherical
// blend, and an upright cylinder of radius rho < r about the round's spine x = a - r, y = b - r,
// standing out of the bottom and the top: it goes up through the bottom, under the top, the two
// other rounds and the blend. The union, the intersection and both differences, each in both
// orders where the order matters: every run goes through, with closed shells, a clean check-up
// and body checker, no owed member met, and the exact volume within 1e-6 relative.
//
// The common part, over the disc about the spine in polar coordinates (s, t): under the top
// (z = c) in the quarter towards the box, under the blend, c - r + sqrt(r^2 - s^2), in the quarter
// of the corner, and under a round, c - r + sqrt(r^2 - X^2) with X the distance across that
// round's spine, in the two others.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSolidMeasures.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedCorner.h"
#include "KyrVqBody.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct CornerCutRow {
  const char* name;
  double a, b, c, r, rho;
};
void PrintTo(const CornerCutRow& row, std::ostream* os) { *os << row.name; }

// The integral over the quarter disc of radius rho of sqrt(r^2 - X^2) (X along one side), with
// X = rho sin t: the integral over [0, pi / 2] of sqrt(r^2 - rho^2 sin^2 t) rho^2 cos^2 t, a
// smooth periodic integrand, by the composite Gauss-Legendre rule of 3 points on 256 pieces.
double UnderARound(double r, double rho) {
  const double nodes[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)};
  const double weights[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  const int pieces = 256;
  const double h = kPi / 2 / pieces;
  double sum = 0;
  for (int k = 0; k < pieces; ++k)
    for (int i = 0; i < 3; ++i) {
      const double t = h * (k + 0.5 + 0.5 * nodes[i]);
      const double s = std::sin(t), c = std::cos(t);
      sum += weights[i] * 0.5 * h * std::sqrt(r * r - rho * rho * s * s) * rho * rho * c * c;
    }
  return sum;
}

// The volume common to the body and the cylinder.
double CommonVolume(const CornerCutRow& row) {
  const double r = row.r, rho = row.rho, c = row.c;
  const double quarter = kPi * rho * rho / 4;
  const double underTop = c * quarter;
  const double underBlend =
      (c - r) * quarter + kPi / 2 * (r * r * r - std::pow(r * r - rho * rho, 1.5)) / 3;
  const double underRound = (c - r) * quarter + UnderARound(r, rho);
  return underTop + underBlend + 2 * underRound;
}

double BodyVolume(const CornerCutRow& row) {
  const double a = row.a, b = row.b, c = row.c, r = row.r;
  return a * b * c - r * r * (1 - kPi / 4) * (a + b + c - 3 * r) - r * r * r * (1 - kPi / 6);
}

// The quadrature against integrals known otherwise: with rho = r the integrand is r^2 - X^2,
// whose integral over [0, r] is 2 r^3 / 3; with a small rho, sqrt(r^2 - X^2) stays within
// rho^2 / (2 r) of r over the quarter disc, of area pi rho^2 / 4.
TEST(KyrRoundedCornerCutVolumeTest, UnderARound_KnownIntegrals) {
  EXPECT_NEAR(UnderARound(2, 2), 2.0 * 8 / 3, 1e-12);
  EXPECT_NEAR(UnderARound(3, 1e-3), 3 * kPi * 1e-6 / 4, 1e-13);
}

class KyrRoundedCornerCutTest : public ::testing::TestWithParam<CornerCutRow> {};

std::string RunFaults(const CornerCutRow& row, KyrTouchingTable::Op op, bool cylinderFirst) {
  KyrGeoFactory factory;
  const KyrTestRoundedCorner corner = KyrMakeTestRoundedCorner(factory, row.a, row.b, row.c, row.r);
  if (!corner.body) return "the rounded corner could not be made";
  // The cylinder's seam towards -x - y, under the top, away from the rounds and the blend.
  auto* tool = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* impl = tool ? KyrOrxTopologyImpl::GetImplementVqBody(tool) : nullptr;
  const double h = 1 / std::sqrt(2.0);
  if (!impl || !KyrBuildClosedCylinder(factory, impl, KyrMathPoint(row.a - row.r, row.b - row.r, 0),
                                       KyrMathVector(-h, -h, 0), KyrMathVector(h, -h, 0),
                                       KyrMathVector(0, 0, 1), row.rho, -1, row.c + 1))
    return "the cylinder could not be made";
  const double body = BodyVolume(row);
  const double cylinder = kPi * row.rho * row.rho * (row.c + 2);
  const double common = CommonVolume(row);
  double exact = 0;
  switch (op) {
    case KyrTouchingTable::Op::kUnion:
      exact = body + cylinder - common;
      break;
    case KyrTouchingTable::Op::kInter:
      exact = common;
      break;
    case KyrTouchingTable::Op::kAMinusB:
      exact = body - common;
      break;
    case KyrTouchingTable::Op::kBMinusA:
      exact = cylinder - common;
      break;
  }
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(op),
                                                 cylinderFirst ? tool : corner.body,
                                                 cylinderFirst ? corner.body : tool, error);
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
  if (const int found = KyrTestCheckUpFaults(&factory, checked, "rounded corner and cylinder"))
    faults << "check-up: " << found << " faults; ";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "; ";
  return faults.str();
}

TEST_P(KyrRoundedCornerCutTest, EveryOperationBothOrders_ExactVolumeAndSound) {
  const CornerCutRow row = GetParam();
  for (const KyrTouchingTable::Op op : KyrTouchingTable::kOps)
    for (const bool cylinderFirst : KyrTouchingTable::OrdersOf(op)) {
      SCOPED_TRACE(std::string(KyrTouchingTable::NameOf(op)) +
                   (cylinderFirst ? ", cylinder first" : ", corner first"));
      EXPECT_EQ(KyrTouchingTable::Isolated([&] { return RunFaults(row, op, cylinderFirst); }), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrRoundedCornerCutTest,
                         ::testing::ValuesIn({CornerCutRow{"CubeHalfTheRadius", 10, 10, 10, 2, 1},
                                              CornerCutRow{"CubeNearlyTheRadius", 10, 10, 10, 2,
                                                           1.75},
                                              CornerCutRow{"SlabThinCylinder", 8, 6, 3, 1, 0.3}}),
                         [](const ::testing::TestParamInfo<CornerCutRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// A countersunk hole through the library's booleans: the box [0, 10]^3 less an upright cylinder
// of radius rho about x = y = 5, right through it, then the drilled box and a cone about the same
// axis whose radius grows from rho at the height z0 with slope k (the countersink's half angle),
// from below z0 (inside the hole) to above the top. The drilled box is sound with its exact
// volume; the union, the intersection and both differences of it with the cone, each in both
// orders where the order matters, go through with closed shells, a clean check-up and body
// checker, no owed member met, and the exact volume within 1e-9 relative: the cone meets the
// drilled box between z0 and the top, outside the hole.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSolidMeasures.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct CountersinkRow {
  const char* name;
  double rho;        // the hole's radius
  double halfAngle;  // of the countersink, in degrees
  double z0;         // the height where the countersink meets the hole
};
void PrintTo(const CountersinkRow& row, std::ostream* os) { *os << row.name; }

// The cone starts this far below z0 and ends at z = 11.
constexpr double kBelow = 0.5;
constexpr double kTop = 11;

double Slope(const CountersinkRow& row) { return std::tan(row.halfAngle * kPi / 180); }
double RadiusAt(const CountersinkRow& row, double z) { return row.rho + Slope(row) * (z - row.z0); }
// The volume of the cone between the heights z1 and z2.
double Frustum(const CountersinkRow& row, double z1, double z2) {
  const double r1 = RadiusAt(row, z1), r2 = RadiusAt(row, z2);
  return kPi * (z2 - z1) / 3 * (r1 * r1 + r1 * r2 + r2 * r2);
}

// The drilled box: the box less the hole; null with a failure when a run fails.
KyrBody* Drilled(KyrGeoFactory& factory, const CountersinkRow& row, std::string& faults) {
  KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  KyrBody* hole = KyrMakeCylinder(factory, KyrMathPoint(5, 5, -1), row.rho, 12);
  if (!box || !hole) {
    faults = "the box or the hole could not be made";
    return nullptr;
  }
  std::string error;
  KyrBody* drilled = KyrTouchingTable::RunBoolean(
      factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box, hole, error);
  if (!error.empty()) faults = "drilling fails: " + error;
  return error.empty() ? drilled : nullptr;
}

// The faults of `result` against the exact volume `exact`: "" when sound.
std::string FaultsOf(KyrGeoFactory& factory, KyrBody* result, double exact, const char* name) {
  if (!result) return "no result body";
  std::ostringstream faults;
  faults.precision(12);
  const KyrSolidMeasures m = KyrMeasureSolid(result);
  if (m.openShells > 0) faults << m.openShells << " open shells; ";
  if (!(std::fabs(m.volume - exact) <= 1e-9 * exact))
    faults << "volume " << m.volume << ", exact " << exact << "; ";
  KyrListPtrKyrIOrxObject checked;
  checked.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, checked, name))
    faults << "check-up: " << found << " faults; ";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "; ";
  return faults.str();
}

class KyrCountersunkHoleTest : public ::testing::TestWithParam<CountersinkRow> {};

TEST_P(KyrCountersunkHoleTest, Drilled_IsSoundWithItsExactVolume) {
  const CountersinkRow row = GetParam();
  EXPECT_EQ(KyrTouchingTable::Isolated([row] {
              KyrGeoFactory factory;
              ForgetOwedMembersMet();
              std::string faults;
              KyrBody* drilled = Drilled(factory, row, faults);
              if (!drilled) return faults;
              faults = FaultsOf(factory, drilled, 1000 - kPi * row.rho * row.rho * 10, "drilled");
              if (!NoOwedMemberMet()) faults += KyrNotYetBuiltHooks::MembersMet();
              return faults;
            }),
            "");
}

std::string CountersinkFaults(const CountersinkRow& row, KyrTouchingTable::Op op, bool coneFirst) {
  KyrGeoFactory factory;
  std::string faults;
  KyrBody* drilled = Drilled(factory, row, faults);
  if (!drilled) return faults;
  const double bottom = row.z0 - kBelow;
  KyrBody* cone = KyrMakeCone(factory, KyrMathPoint(5, 5, bottom), RadiusAt(row, bottom),
                              RadiusAt(row, kTop), kTop - bottom);
  if (!cone) return "the cone could not be made";
  const double drilledVolume = 1000 - kPi * row.rho * row.rho * 10;
  const double coneVolume = Frustum(row, bottom, kTop);
  const double common = Frustum(row, row.z0, 10) - kPi * row.rho * row.rho * (10 - row.z0);
  double exact = 0;
  switch (op) {
    case KyrTouchingTable::Op::kUnion:
      exact = drilledVolume + coneVolume - common;
      break;
    case KyrTouchingTable::Op::kInter:
      exact = common;
      break;
    case KyrTouchingTable::Op::kAMinusB:
      exact = drilledVolume - common;
      break;
    case KyrTouchingTable::Op::kBMinusA:
      exact = coneVolume - common;
      break;
  }
  ForgetOwedMembersMet();
  std::string error;
  KyrBody* result =
      KyrTouchingTable::RunBoolean(factory, KyrTouchingTable::EntryOf(op),
                                   coneFirst ? cone : drilled, coneFirst ? drilled : cone, error);
  if (!error.empty()) return "the boolean fails: " + error;
  faults = FaultsOf(factory, result, exact, "countersunk hole");
  if (!NoOwedMemberMet())
    faults += std::string("met members not built yet: ") + KyrNotYetBuiltHooks::MembersMet();
  return faults;
}

TEST_P(KyrCountersunkHoleTest, DrilledAndCone_EveryOperationBothOrders_ExactVolumeAndSound) {
  const CountersinkRow row = GetParam();
  for (const KyrTouchingTable::Op op : KyrTouchingTable::kOps)
    for (const bool coneFirst : KyrTouchingTable::OrdersOf(op)) {
      SCOPED_TRACE(std::string(KyrTouchingTable::NameOf(op)) +
                   (coneFirst ? ", cone first" : ", drilled box first"));
      EXPECT_EQ(KyrTouchingTable::Isolated([&] { return CountersinkFaults(row, op, coneFirst); }),
                "");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KyrCountersunkHoleTest,
                         ::testing::ValuesIn({CountersinkRow{"NinetyDegrees", 1, 45, 8},
                                              CountersinkRow{"EightyTwoDegreesShallow", 1.5, 41, 9},
                                              CountersinkRow{"SixtyDegreesSmallHole", 0.5, 30, 7},
                                              CountersinkRow{"HundredTwentyDegrees", 1, 60, 9}}),
                         [](const ::testing::TestParamInfo<CountersinkRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

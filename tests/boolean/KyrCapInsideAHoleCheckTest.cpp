// The body checker on a body of two lumps: a box drilled right through by an upright hole of
// radius 1.5 about x = y = 5, and a plug, an upright cylinder of a smaller radius about the same
// axis, standing in the hole from z = 8 to above the box without touching it. The plug's bottom
// cap lies on a plane that meets the hole's wall along a circle outside the cap: the check of
// that pair finds the surfaces' meeting, and the relimitation by the cap dissolves all of it.
// The body is sound, with the volume of its two lumps.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrGeoFactory.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSolidMeasures.h"
#include "KyrTestOwedMembers.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHole = 1.5;

struct PlugRow {
  const char* name;
  double radius;  // of the plug
};
void PrintTo(const PlugRow& row, std::ostream* os) { *os << row.name; }

class KyrCapInsideAHoleCheckTest : public ::testing::TestWithParam<PlugRow> {};

TEST_P(KyrCapInsideAHoleCheckTest, TwoLumps_SoundWithTheirVolume) {
  const PlugRow row = GetParam();
  EXPECT_EQ(KyrTouchingTable::Isolated([row]() -> std::string {
              KyrGeoFactory factory;
              ForgetOwedMembersMet();
              KyrBody* box = KyrMakeBox(factory, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
              KyrBody* hole = KyrMakeCylinder(factory, KyrMathPoint(5, 5, -1), kHole, 12);
              KyrBody* plug = KyrMakeCylinder(factory, KyrMathPoint(5, 5, 8), row.radius, 4);
              if (!box || !hole || !plug) return "the bodies could not be made";
              std::string error;
              KyrBody* drilled = KyrTouchingTable::RunBoolean(
                  factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box, hole,
                  error);
              if (!error.empty()) return "drilling fails: " + error;
              KyrBody* both = KyrTouchingTable::RunBoolean(
                  factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kUnion), drilled, plug,
                  error);
              if (!error.empty()) return "the union fails: " + error;
              std::string faults = KyrBodyCheckerFaults(factory, both);
              const double exact =
                  1000 - kPi * kHole * kHole * 10 + kPi * row.radius * row.radius * 4;
              const double volume = KyrMeasureSolid(both).volume;
              if (!(std::fabs(volume - exact) <= 1e-9 * exact))
                faults += "; volume " + std::to_string(volume);
              if (!NoOwedMemberMet()) faults += "; " + std::string(KyrNotYetBuiltHooks::MembersMet());
              return faults;
            }),
            "");
}

INSTANTIATE_TEST_SUITE_P(Plugs, KyrCapInsideAHoleCheckTest,
                         ::testing::Values(PlugRow{"Thin", 1.0}, PlugRow{"Medium", 1.07},
                                           PlugRow{"Thick", 1.3},
                                           PlugRow{"CloseToTheWall", 1.45}),
                         [](const ::testing::TestParamInfo<PlugRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

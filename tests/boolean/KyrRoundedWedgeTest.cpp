// A prism whose edge between two planes meeting at any angle is rounded by a rolling-ball
// fillet: at sharp, right and blunt angles the body is sound (the model's check-up and the body
// checker find nothing) with the exact volume of its section.

#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestRoundedWedge.h"
#include "boolean/KyrBodyCheckerFaults.h"

namespace {

struct RoundedWedgeRow {
  const char* name;
  double a, b, c, degrees, r;
};
void PrintTo(const RoundedWedgeRow& row, std::ostream* os) { *os << row.name; }

class KyrRoundedWedgeTest : public ::testing::TestWithParam<RoundedWedgeRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

TEST_P(KyrRoundedWedgeTest, Built_IsSoundWithTheVolumeOfItsSection) {
  const RoundedWedgeRow& row = GetParam();
  ForgetOwedMembersMet();
  const KyrTestRoundedWedge wedge = KyrMakeTestRoundedWedge(
      factory_, row.a, row.b, row.c, row.degrees * std::numbers::pi / 180, row.r);
  ASSERT_NE(wedge.body, nullptr);
  const KyrSolidMeasures m = KyrMeasureSolid(wedge.body);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.openShells, 0);
  EXPECT_NEAR(m.volume, row.c * wedge.section, 1e-9 * row.c * wedge.section);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(wedge.body);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "rounded wedge"), 0);
  EXPECT_EQ(KyrBodyCheckerFaults(factory_, wedge.body), "");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Angles, KyrRoundedWedgeTest,
    ::testing::ValuesIn({RoundedWedgeRow{"SharpAtSixtyDegrees", 4, 8, 3, 60, 0.75},
                         RoundedWedgeRow{"RightAngle", 6, 5, 2, 90, 1.5},
                         RoundedWedgeRow{"BluntAtHundredTwentyDegrees", 5, 4, 6, 120, 2},
                         RoundedWedgeRow{"NearlyFlatAtHundredFiftyDegrees", 8, 3, 1, 150, 1}}),
    [](const ::testing::TestParamInfo<RoundedWedgeRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace

// A box with one edge chamfered (a band on a chamfer surface between the box's two faces): in
// every proportion and for each chamfer code the body is sound (the model's check-up and the
// body checker find nothing), its cells are the chamfered box's and its measured volume and area
// are the prism's of the pentagon the chamfer leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "KyrAnalyticChamfer.h"
#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestChamferedBox.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "boolean/KyrBodyCheckerFaults.h"

namespace {

struct ChamferedRow {
  const char* name;
  double a, b, c;
  int code;
  double first, second;
  // The distances the band leaves along x = a and along y = b.
  double alongX, alongY;
};
void PrintTo(const ChamferedRow& row, std::ostream* os) { *os << row.name; }

class KyrChamferedBoxTest : public ::testing::TestWithParam<ChamferedRow> {
 protected:
  void TearDown() override { ::SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

TEST_P(KyrChamferedBoxTest, Built_IsSoundWithThePrismsVolume) {
  const ChamferedRow& row = GetParam();
  ForgetOwedMembersMet();
  const KyrTestChamferedBox box =
      KyrMakeTestChamferedBox(factory_, row.a, row.b, row.c, row.code, row.first, row.second);
  ASSERT_NE(box.body, nullptr);
  EXPECT_EQ(box.band->GetSurface(), box.chamfer);
  const KyrSolidMeasures m = KyrMeasureSolid(box.body);
  EXPECT_EQ(m.vertices, 10);
  EXPECT_EQ(m.edges, 15);
  EXPECT_EQ(m.faces, 7);
  EXPECT_EQ(m.volumes, 1);
  EXPECT_EQ(m.lumps, 1);
  EXPECT_EQ(m.openShells, 0);
  // The box less the prism of the right triangle cut off, and its area: the two pentagons, the
  // four sides shortened by the band and the band itself.
  const double cut = 0.5 * row.alongX * row.alongY;
  const double volume = row.c * (row.a * row.b - cut);
  EXPECT_NEAR(m.volume, volume, 1e-9 * volume);
  const double area = 2 * (row.a * row.b - cut) +
                      row.c * (row.a + row.b + (row.a - row.alongY) + (row.b - row.alongX) +
                               std::hypot(row.alongX, row.alongY));
  EXPECT_NEAR(m.area, area, 1e-9 * area);
  KyrListPtrKyrIOrxObject checked;
  checked.Append(box.body);
  EXPECT_EQ(KyrTestCheckUpFaults(&factory_, checked, "chamfered box"), 0);
  EXPECT_EQ(KyrBodyCheckerFaults(factory_, box.body), "");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

INSTANTIATE_TEST_SUITE_P(
    Proportions, KyrChamferedBoxTest,
    ::testing::ValuesIn({ChamferedRow{"CubeTwoDistances", 4, 4, 4, 3, 0.5, 0.75, 0.5, 0.75},
                         ChamferedRow{"FlatSlabTwoDistances", 10, 6, 1, 3, 1.5, 0.25, 1.5, 0.25},
                         // 0.4 along x = a at 30 degrees: 0.4 tan 30 along y = b.
                         ChamferedRow{"TallBarDistanceAndAngle", 2, 3, 12, 4, 0.4,
                                      std::numbers::pi / 6, 0.4,
                                      0.4 * std::tan(std::numbers::pi / 6)},
                         // A band 1 wide at 45 degrees: sqrt(1/2) along each face.
                         ChamferedRow{"CubeWidthAndAngle", 5, 5, 5, 7, 1.0, std::numbers::pi / 4,
                                      std::sqrt(0.5), std::sqrt(0.5)}}),
    [](const ::testing::TestParamInfo<ChamferedRow>& info) {
      return std::string(info.param.name);
    });

}  // namespace

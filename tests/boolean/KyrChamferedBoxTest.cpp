// A box with one edge chamfered (a band on a chamfer surface between the box's two faces): in
// every proportion and for each chamfer code the body is sound (the model's check-up and the
// body checker find nothing), its cells are the chamfered box's and its measured volume and area
// are the prism's of the pentagon the chamfer leaves. A cylinder taken away through the middle
// of the band, standing out of the top and the bottom, takes half its disc from every section:
// the exact volume is left, the body sound, the band split in two on the chamfer surface.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>

#include "KyrAnalyticChamfer.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSolidMeasures.h"
#include "KyrSubdSettings.h"
#include "KyrTestChamferedBox.h"
#include "KyrTestCheckUp.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "boolean/KyrBodyCheckerFaults.h"
#include "boolean/KyrTouchingTableRows.h"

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

// The faults of the box of `row` less the cylinder through the middle of its band, of a
// quarter of the band's width as radius.
std::string CutFaults(const ChamferedRow& row) {
  KyrGeoFactory factory;
  const KyrTestChamferedBox box =
      KyrMakeTestChamferedBox(factory, row.a, row.b, row.c, row.code, row.first, row.second);
  if (!box.body) return "the box could not be made";
  ForgetOwedMembersMet();
  std::ostringstream faults;
  faults.precision(12);
  const double width = std::hypot(row.alongX, row.alongY);
  const double r = width / 4;
  const KyrMathPoint middle(row.a - row.alongY / 2, row.b - row.alongX / 2, -1);
  KyrBody* tool = KyrMakeCylinder(factory, middle, r, row.c + 2);
  std::string error;
  KyrBody* result = KyrTouchingTable::RunBoolean(
      factory, KyrTouchingTable::EntryOf(KyrTouchingTable::Op::kAMinusB), box.body, tool, error);
  if (!error.empty()) return "the boolean fails: " + error + "\n";
  if (!result) return "no result body\n";
  const double exact =
      row.c * (row.a * row.b - 0.5 * row.alongX * row.alongY - std::numbers::pi * r * r / 2);
  const KyrSolidMeasures cut = KyrMeasureSolid(result);
  if (cut.openShells > 0) faults << cut.openShells << " open shells\n";
  if (!(std::fabs(cut.volume - exact) <= 1e-9 * exact))
    faults << "volume " << cut.volume << ", exact " << exact << "\n";
  int onChamfer = 0;
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  for (KyrCell* cell : faces) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqCell(cell)->CastToFace();
    if (face && dynamic_cast<KyrAnalyticChamfer*>(face->GetSurface())) ++onChamfer;
  }
  if (onChamfer != 2) faults << onChamfer << " faces on the chamfer\n";
  KyrListPtrKyrIOrxObject results;
  results.Append(result);
  if (const int found = KyrTestCheckUpFaults(&factory, results, "chamfered box cut"))
    faults << "check-up: " << found << " faults\n";
  if (const std::string checker = KyrBodyCheckerFaults(factory, result); !checker.empty())
    faults << "body checker: " << checker << "\n";
  if (!NoOwedMemberMet())
    faults << "met members not built yet: " << KyrNotYetBuiltHooks::MembersMet() << "\n";
  ::SetFactory(nullptr);
  return faults.str();
}

TEST_P(KyrChamferedBoxTest, CylinderThroughTheBand_LeavesTheExactVolumeSound) {
  const ChamferedRow row = GetParam();
  EXPECT_EQ(KyrTouchingTable::Isolated([row] { return CutFaults(row); }), "");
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

// The convexity of the rims of a drilled hole, with and without a countersink, read by the
// face-connection query: the wall and the countersink's cone lie turned against their surfaces
// in the shell, and every rim of the hole is convex (the material angle is below a half turn).

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMakeCone.h"
#include "KyrMakeCylinder.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSharpness.h"
#include "KyrTopologicalOperator.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct RimRow {
  const char* name;
  double rho;        // the hole's radius, right through the cube [0, 10]^3 about x = y = 5
  double halfAngle;  // the countersink's half angle in degrees, 0 for none
  double z0;         // where the countersink meets the wall
};
void PrintTo(const RimRow& row, std::ostream* os) { *os << row.name; }

class KyrGMTessformHoleConvexityTest : public ::testing::TestWithParam<RimRow> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  KyrBody* Cut(KyrTopologicalOperator& toolbox, KyrBody* part, KyrBody* tool) {
    if (!part || !tool) return nullptr;
    tool->Freeze();
    KyrBody* result = toolbox.Diff(part, tool, nullptr);
    if (result) result->Freeze();
    return result;
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrGMTessformHoleConvexityTest, HoleRims_ConvexFromEitherSide) {
  const RimRow& row = GetParam();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 10));
  ASSERT_NE(part, nullptr);
  part->Freeze();
  part = Cut(toolbox, part, KyrMakeCylinder(factory_, KyrMathPoint(5, 5, -1), row.rho, 12));
  if (row.halfAngle > 0) {
    const double slope = std::tan(row.halfAngle * kPi / 180), bottom = row.z0 - 0.25;
    part = Cut(toolbox, part,
               KyrMakeCone(factory_, KyrMathPoint(5, 5, bottom), row.rho - 0.25 * slope,
                           row.rho + (11 - row.z0) * slope, 11 - bottom));
  }
  ASSERT_NE(part, nullptr);

  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  KyrFace *wall = nullptr, *sink = nullptr;
  for (KyrCell* cell : cells) {
    KyrFace* face = dynamic_cast<KyrFace*>(cell);
    ASSERT_NE(face, nullptr);
    if (dynamic_cast<KyrCylinder*>(face->GetSurface())) wall = face;
    if (dynamic_cast<KyrCone*>(face->GetSurface())) sink = face;
  }
  ASSERT_NE(wall, nullptr);
  ASSERT_EQ(sink != nullptr, row.halfAngle > 0);

  KyrGMTessformUtilities utilities(configuration_);
  // Each face of the hole meets two faces across its rims: the wall the bottom and the top or
  // the cone, the cone the wall and the top.
  for (KyrFace* face : {wall, sink}) {
    if (!face) continue;
    KyrListPtrKyrFace set, convex, concave;
    set.Append(face);
    EXPECT_EQ(OwedMemberMetBy([&] {
                utilities.GetConnectedFacesProvidedConvexity(set, *part, KyrTopSharpness::kConvex,
                                                             convex);
                utilities.GetConnectedFacesProvidedConvexity(set, *part,
                                                             KyrTopSharpness::kConcave, concave);
              }),
              "");
    EXPECT_EQ(concave.Size(), 0) << (face == wall ? "wall" : "cone");
    EXPECT_EQ(convex.Size(), 2) << (face == wall ? "wall" : "cone");
    if (sink) {
      EXPECT_NE(convex.Locate(face == wall ? sink : wall), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Holes, KyrGMTessformHoleConvexityTest,
    ::testing::Values(RimRow{"Drilled", 1, 0, 0}, RimRow{"Countersink90", 1, 45, 9},
                      RimRow{"Countersink82", 1.5, 41, 9.2}, RimRow{"Countersink120", 0.75, 60, 9.5},
                      RimRow{"Countersink60", 1, 30, 8}),
    [](const ::testing::TestParamInfo<RimRow>& info) { return std::string(info.param.name); });

}  // namespace

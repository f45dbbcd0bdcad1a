// The diameters and the axis that the utilities of a tapered hole measure: the hole's wall is
// one face on a true cone (axis z through the origin, radius 1 at height 0, half-angle 0.3),
// half way round and two high, in a cell manifold whose declarative manifold is a cone form
// (no cylinder form), so that both come from the face analysis of the wall.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KyrCone.h"
#include "KyrCylindricalExtrusionUtilities.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "live/KyrCellManifold.h"
#include "live/KyrConeManifold.h"
#include "recognition/KyrTestFaceOnParameterRectangle.h"
#include "recognition/KyrTestRoundedBoxEdge.h"

namespace {

constexpr double kHalfAngle = 0.3;
constexpr double kPi = 3.14159265358979323846;

class KyrTaperedHoleDiametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrHoleManifoldAttribute::KyrOrxAttrIdSecureInit();
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    cone_ = factory_.CreateCone(axis, 1.0, kHalfAngle);
    ASSERT_NE(cone_, nullptr);
    wall_ = kyr_test::FaceOnParameterRectangle(factory_, brep_, cone_, 1, KyrSurParam(0, 0),
                                               KyrSurParam(kPi, 2));
    kyr_test::RoundedBoxEdge::ShellOf(brep_, {wall_});
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(wall_->GetInterface()));
    wallCm_ = live_->CreateCellManifold(cells);
    ASSERT_NE(wallCm_, nullptr);
    // The wall's declarative manifold is a cone form, which gives no cylinder.
    KyrListPtrKyrCellManifold on;
    on.Append(wallCm_);
    live_->CreateConeManifold()->Init(on, axis, kHalfAngle);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    for (KyrHoleManifoldAttribute* hole : made_) hole->Release();
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A hole along +z whose extruded cell manifold is the conical wall.
  KyrHoleManifoldAttribute* Hole() {
    KyrListPtrKyrCellManifold extruded, none;
    extruded.Append(wallCm_);
    auto* hole = new KyrHoleManifoldAttribute(configuration_, KyrMathVector(0, 0, 1), extruded,
                                              none, none, none, KyrHoleManifoldAttribute::Simple);
    made_.push_back(hole);
    return hole;
  }
  // The distance from the cone's axis of the wall's corner at parameters (u, v).
  double RadiusAt(double u, double v) const {
    const KyrMathPoint p = cone_->EvalPoint(KyrSurParam(u, v));
    return std::hypot(p.GetX(), p.GetY());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrCone* cone_ = nullptr;
  KyrVqFace* wall_ = nullptr;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* wallCm_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrHoleManifoldAttribute*> made_;
};

TEST_F(KyrTaperedHoleDiametersTest, Diameters_MinimumAndMaximumOfTheConicalWall) {
  const double narrow = 2.0 * RadiusAt(0, 0);
  const double wide = 2.0 * RadiusAt(0, 2);
  ASSERT_NEAR(narrow, 2.0, 1e-9);
  ASSERT_GT(wide, narrow + 0.5) << "the wall widens along its height";
  struct Row {
    const char* name;
    int level;
    bool reported;
    double maximum, minimum;
  };
  const Row rows[] = {
      {"current level", kKyrOrxCurrentVersionLevel, false, wide, narrow},
      {"from the level of conical diameters",
       KyrOrxVersionLevel_HoleRecog_MinMaxDiameter_ConicalClogType, false, wide, narrow},
      // Before it, a wall that is no cylinder is reported and gives no radius.
      {"before that level", KyrOrxVersionLevel_HoleRecog_MinMaxDiameter_ConicalClogType - 1, true,
       0.0, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("", row.level);
    KyrCylindricalExtrusionUtilities utilities(configuration_, Hole());
    KyrOrxnullHooks::Reset();
    EXPECT_NEAR(utilities.GetDiameter(true), row.maximum, 1e-9);
    EXPECT_NEAR(utilities.GetDiameter(false), row.minimum, 1e-9);
    EXPECT_EQ(KyrOrxnullHooks::Count() > 0, row.reported);
    // The conical diameters themselves do not depend on the level.
    double low = -1.0, high = -1.0;
    utilities.GetConicalDiameters(low, high);
    EXPECT_NEAR(low, narrow, 1e-9);
    EXPECT_NEAR(high, wide, 1e-9);
  }
}

TEST_F(KyrTaperedHoleDiametersTest, Axis_FromTheConeFromTheLevelOfTaperedHoles) {
  struct Row {
    const char* name;
    int level;
    bool reported;
  };
  const Row rows[] = {
      {"current level", kKyrOrxCurrentVersionLevel, false},
      {"from the level of tapered holes", KyrOrxVersionLevel_HoleRecog_TaperedHoles, false},
      {"before it: a cylinder only", KyrOrxVersionLevel_HoleRecog_TaperedHoles - 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("", row.level);
    KyrCylindricalExtrusionUtilities utilities(configuration_, Hole());
    KyrOrxnullHooks::Reset();
    utilities.ComputeAxis();
    EXPECT_EQ(KyrOrxnullHooks::Count() > 0, row.reported);
    if (!row.reported) {
      const KyrMathLine axis = utilities.GetRawAxis();
      EXPECT_NEAR(axis.GetDirection().GetVector().Dot(KyrMathVector(0, 0, 1)), 1.0, 1e-9);
      EXPECT_NEAR(axis.DistanceTo(KyrMathPoint(0, 0, 5)), 0.0, 1e-9) << "the cone's axis";
    }
  }
}

}  // namespace

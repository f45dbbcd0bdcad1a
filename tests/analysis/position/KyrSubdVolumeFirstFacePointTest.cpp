// The point that an engine volume takes on the first face of its first shell, on a lump of two
// cubes sharing a face: the first shell of the second cube starts with the shared face, whose
// edges each bound three faces, so that no edge of it offers its middle and the point is looked
// for inside the face next to its edges.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdVolumeFirstFacePointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
    SetFactory(nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
};

// Each volume answers a point of its first face: the first cube's face z = 0 (the middle of an
// edge shared by two faces), the second cube's shared face x = 1 (a point strictly inside it).
TEST_F(KyrSubdVolumeFirstFacePointTest, EachVolumeOfTwoCubes_GivesAPointOfItsFirstFace) {
  struct Case {
    int volume;
    int axis;      // the coordinate fixed by the first face
    double value;  // its value on that face
    bool inside;   // whether the point lies strictly inside the face
  };
  const Case cases[] = {{0, 2, 0.0, false}, {1, 0, 1.0, true}};
  ASSERT_EQ(cubes_.volumes.size(), 2u);
  for (const Case& c : cases) {
    KyrMathPoint point(-1, -1, -1);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
                  cubes_.volumes[c.volume]->GetSubdVolume()->PositionPointOnFirstFace(point);
                });
              }),
              0u)
        << "volume " << c.volume;
    const double coordinates[3] = {point.GetX(), point.GetY(), point.GetZ()};
    for (int k = 0; k < 3; ++k) {
      if (k == c.axis) {
        EXPECT_NEAR(coordinates[k], c.value, 1e-9) << "volume " << c.volume;
      } else if (c.inside) {
        EXPECT_GT(coordinates[k], 0.0) << "volume " << c.volume << " coordinate " << k;
        EXPECT_LT(coordinates[k], 1.0) << "volume " << c.volume << " coordinate " << k;
      } else {
        EXPECT_GE(coordinates[k], 0.0) << "volume " << c.volume << " coordinate " << k;
        EXPECT_LE(coordinates[k], 1.0) << "volume " << c.volume << " coordinate " << k;
      }
    }
  }
}

}  // namespace

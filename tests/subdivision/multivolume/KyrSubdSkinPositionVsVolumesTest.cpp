// The geometric positioning of a skin against the volumes of the other operand: the volumes its
// scar touches are asked first, and a skin that touches one is never placed in another.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdSkinPositionVsVolumesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);  // points inside faces are found in the engine-wide factory
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
};

// The skin is the face x = 2 of the box [0, 2]^3 (face 5). The volume B, [1, 3] x [-1, 3]^2,
// holds it; the volume C, [10, 11]^3, lies far from it. The volumes are asked in the order C, B.
TEST_F(KyrSubdSkinPositionVsVolumesTest, AScarTouchingAVolumeOutsideWhichTheSkinLiesIsOut) {
  KyrTestBrep ownBrep{factory_}, holdingBrep{factory_}, farBrep{factory_};
  KyrTestBrep::Solid own = ownBrep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep::Solid holding =
      holdingBrep.MakeClosedBox(KyrMathPoint(1, -1, -1), KyrMathPoint(3, 3, 3));
  KyrTestBrep::Solid far =
      farBrep.MakeClosedBox(KyrMathPoint(10, 10, 10), KyrMathPoint(11, 11, 11));
  KyrSubdVolume* b = holding.volumes[0]->GetSubdVolume();
  KyrSubdVolume* c = far.volumes[0]->GetSubdVolume();
  struct Row {
    const char* name;
    KyrTestBrep::Solid* touched;  // the solid whose first edge is the scar, null: no scar
    KyrSubdPosition expected;
    KyrSubdVolume* found;
  };
  const Row rows[] = {
      {"NoScar", nullptr, KyrSubdPositionIn, b},
      {"ScarTouchesTheFarVolume", &far, KyrSubdPositionOut, nullptr},
      {"ScarTouchesTheHoldingVolume", &holding, KyrSubdPositionIn, b},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestComposedSkin skin(own.shells[0], {own.faces[5]});
    if (row.touched) {
      KyrSubdEdgeCurve* edge =
          KyrTestBrep::Loops(row.touched->faces[0]).at(0)->GetFirstEdge()->CastToEdgeCurve();
      ASSERT_NE(edge, nullptr);
      skin.skin.GetScar().Add(edge);
    }
    KyrSubdArrayVolumeP volumes;
    volumes.Add(c);
    volumes.Add(b);
    KyrSubdVolume* found = nullptr;
    KyrSubdPosition position = KyrSubdPositionUnset;
    const unsigned code = KyrTestModel::SubdCodeOf([&] {
      KyrTestInOperationSession(nullptr,
                                [&] { position = skin.skin.PositionVsVolumes(volumes, found); });
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(position, row.expected);
    EXPECT_EQ(found, row.found);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    skin.skin.GetScar().Reset();
  }
}

}  // namespace

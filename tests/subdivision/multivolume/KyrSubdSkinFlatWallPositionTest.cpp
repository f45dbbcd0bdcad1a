// The flattened-skin source of the positioning against the other operand: a skin with no free
// edge whose scar runs twice along each of its model edges, each of those edges met by three
// faces of its shell, is a flat wall when the ray near its faces finds no point inside; it is
// then left UNKNOWN, marked flattened, and never positioned by geometry.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolumeClassifySupport.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdSkinFlatWallPositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The two cubes side by side; the first cube's shell also takes the second cube's five own
// faces, so that the shared face x = 1 (faces[5]) is a wall of that shell: each of its edges has
// three faces there. The skin is that wall; its scar holds, for two of its edges, the wall's
// edge curve and the first cube's (faces 2 and 0). A ray from the single flat face meets nothing.
TEST_F(KyrSubdSkinFlatWallPositionTest, AWallWhoseRayMeetsNothingStaysUnknownAndFlattened) {
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqShell* shell = cubes.shells[0];
  for (int i = 6; i <= 10; ++i) shell->AddCellImpl(cubes.faces[i], 1);
  KyrVqFace* wall = cubes.faces[5];
  KyrTestComposedSkin skin(shell, {wall});
  for (int across : {2, 0}) {
    KyrVqEdge* model = KyrSubdSkinTest::Shared(wall, cubes.faces[across]);
    ASSERT_NE(model, nullptr);
    for (KyrVqFace* face : {wall, cubes.faces[across]}) {
      KyrSubdEdgeCurve* curve = KyrSubdSkinTest::CurveOf(face, model);
      ASSERT_NE(curve, nullptr);
      ASSERT_EQ(curve->GetNbIncidentFacesInShell(shell, nullptr, nullptr), 3);
      skin.skin.GetScar().Add(curve);
    }
  }
  skin.skin.SetHasFreeEdges(KyrSubdBooleanFalse);
  skin.skin.SetPropagPosiVs3DDisco(KyrSubdPositionUnset);
  skin.skin.SetPosition(KyrSubdPositionUnset);
  skin.skin.SetAction(KyrSubdPositionUnset);
  // The second cube's volume would hold nothing of the wall but its boundary.
  KyrSubdMultiVolume operand;
  operand.AddVolume(cubes.volumes[1]->GetSubdVolume());
  KyrSubdPosition answer = KyrSubdPositionUnset;
  const unsigned code = KyrTestModel::SubdCodeOf([&] {
    KyrTestInOperationSession(
        brep_.Body(), [&] { answer = skin.skin.ComputePositionVsMultiVolume(&operand, 1); });
  });
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(answer, KyrSubdPositionUnknown);
  EXPECT_EQ(skin.skin.GetPropagPosiVs3DDisco(), KyrSubdPositionUnknown);
  EXPECT_EQ(skin.skin.GetPosition(), KyrSubdPositionUnknown);
  EXPECT_EQ(skin.skin.GetAction(), KyrSubdPositionUnset);
  EXPECT_EQ(skin.skin.GetFlattened(), KyrSubdBooleanTrue);
  EXPECT_EQ(skin.skin.GetContainer(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  skin.skin.GetScar().Reset();
}

}  // namespace

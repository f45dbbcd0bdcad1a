// The regularisation rule of the positioning against the other operand: a skin whose faces are
// each bounded by one single model edge, and that is no flat wall, is removed outright from its
// level on, before any geometry.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestDisc.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrSubdSkinRegularizeTest : public ::testing::Test {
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

// The skin of a disc (one closed edge) or of a cube's square face, with free edges (so the
// flattened test fails), UNSET, positioned without the geometric step against a multi-volume of
// no volume. The level is the one the positioning reads.
TEST_F(KyrSubdSkinRegularizeTest, ADiscSkinIsRemovedFromTheLevelOnItsPositionUnknown) {
  KyrVqShell* discShell = nullptr;
  KyrVqFace* disc = KyrTestMakeDiscInAShell(brep_, factory_, 5, discShell);
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  struct Row {
    const char* name;
    bool isDisc;
    int level;
    KyrSubdPosition expected;  // the answer and the propagated position
    KyrSubdPosition action;
  };
  const Row rows[] = {
      {"DiscAtTheLevel", true, KyrOrxVersionLevel_RegularizeFillShell, KyrSubdPositionRemove,
       KyrSubdPositionRemove},
      {"DiscBelowTheLevel", true, KyrOrxVersionLevel_RegularizeFillShell - 1,
       KyrSubdPositionUnknown, KyrSubdPositionUnset},
      {"SquareAtTheLevel", false, KyrOrxVersionLevel_RegularizeFillShell, KyrSubdPositionUnknown,
       KyrSubdPositionUnset},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestComposedSkin skin(row.isDisc ? discShell : cube.shells[0],
                             {row.isDisc ? disc : cube.faces[0]});
    skin.skin.SetHasFreeEdges(KyrSubdBooleanTrue);
    skin.skin.SetPropagPosiVs3DDisco(KyrSubdPositionUnset);
    skin.skin.SetPosition(KyrSubdPositionUnset);
    skin.skin.SetAction(KyrSubdPositionUnset);
    KyrSubdMultiVolume operand;
    KyrSubdPosition answer = KyrSubdPositionUnset;
    const unsigned code = KyrTestModel::SubdCodeOf([&] {
      KyrTestInOperationSession(nullptr, [&] {
        KyrSubdSession::GetParameters()->_SoftwareConfiguration->SetOrxLevel(
            "Orx_Versionning_Compatible_VolumesConnectedByFull", row.level);
        answer = skin.skin.ComputePositionVsMultiVolume(&operand, 0);
      });
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(answer, row.expected);
    EXPECT_EQ(skin.skin.GetPropagPosiVs3DDisco(), row.expected);
    EXPECT_EQ(skin.skin.GetAction(), row.action);
    EXPECT_EQ(skin.skin.GetPosition(), KyrSubdPositionUnknown);
    EXPECT_EQ(skin.skin.GetContainer(), nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  }
}

}  // namespace

// The redemption of a badly positioned skin during the propagation against the 3D disconnector:
// a skin that met contradictory positions but whose scar lies wholly against another volume is
// set back to UNKNOWN from the redemption level on, and goes to the scar analysis below it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolumeClassifySupport.h"
#include "KyrSubdSettings.h"
#include "KyrSubdUpperDimContainer.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

class KyrSubdSkinRedemptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  struct Outcome {
    int status = 0;
    unsigned code = 0;
    bool incompatible = false;
    KyrSubdPosition propagated = KyrSubdPositionUnset;
    KyrSubdPosition position = KyrSubdPositionUnset;
  };

  // The skin of the shared face x = 1 of the two cubes, on the first cube's shell, OUT; its scar
  // holds the face's four edge curves (four model edges, each also on the second cube's shell
  // through the face itself). Each of the loop's edges has twin data whose left side is the
  // first cube's other face along it (one shell, one volume): the first edge IN, the others
  // OUT, so that the propagation meets a contradiction.
  Outcome Check() {
    Outcome outcome;
    KyrTestBrep brep{factory_};
    KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
    for (int i = 0; i < 2; ++i) cubes.shells[i]->SetFederator(cubes.volumes[i]->GetSubdVolume());
    KyrVqFace* wall = cubes.faces[5];
    KyrTestComposedSkin skin(cubes.shells[0], {wall});
    std::vector<KyrSubdBoundingEdge*> loop = KyrTestModel::ChainOf(KyrTestBrep::Loops(wall).at(0));
    EXPECT_EQ(loop.size(), 4u);
    for (size_t i = 0; i < loop.size(); ++i) {
      KyrSubdEdgeCurve* curve = loop[i]->CastToEdgeCurve();
      KyrSubdEdgeCurve* left = nullptr;
      for (int f = 0; f < 5 && !left; ++f)
        left = KyrSubdSkinTest::CurveOf(cubes.faces[f], curve->GetVqEdge());
      EXPECT_NE(left, nullptr);
      curve->BecomeTwin(1);
      curve->SetLeft(left);
      curve->SetPositionVs3DDisconnector(i == 0 ? KyrSubdPositionIn : KyrSubdPositionOut);
      // The scar holds the edge as the engine's scar building leaves it: the edge counts it.
      skin.skin.GetScar().Add(curve);
      curve->PutInScarIS(&skin.skin);
    }
    skin.skin.SetPropagPosiVs3DDisco(KyrSubdPositionOut);
    skin.skin.SetPosition(KyrSubdPositionOut);
    outcome.code = KyrTestModel::SubdCodeOf([&] {
      KyrTestInOperationSession(brep.Body(), [&] {
        outcome.status = skin.skin.CheckPositionCompatibility(cubes.shells[1], 0, 0, 0, 0);
      });
    });
    outcome.incompatible = skin.skin.GetIncompatiblePositions();
    outcome.propagated = skin.skin.GetPropagPosiVs3DDisco();
    outcome.position = skin.skin.GetPosition();
    skin.skin.TakeOffScars();
    for (KyrSubdBoundingEdge* edge : loop) edge->CastToEdgeCurve()->CleanTwin(KyrSubdBooleanFalse);
    return outcome;
  }

  KyrGeoFactory factory_;
};

// The redemption level is forced at the newest level, which the session's default configuration
// reaches, or one above it. The level is read once per process: each row runs in a process of its
// own, which exits 0 when the skin was set back to UNKNOWN, 1 when it was left OUT, 2 otherwise.
TEST_F(KyrSubdSkinRedemptionTest, AScarAgainstAnotherVolume_ForgivenFromTheLevelOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [&](int forced) {
    KyrOrxVersionningHooks::Force("Boolean_BadPositionnedSkinRedemption", forced);
    const Outcome outcome = Check();
    if (outcome.code != 0u || outcome.status != 1 || !outcome.incompatible) std::exit(2);
    if (!NoOwedMemberMet()) std::exit(2);
    if (outcome.propagated == KyrSubdPositionUnknown && outcome.position == KyrSubdPositionUnknown)
      std::exit(0);
    std::exit(
        outcome.propagated == KyrSubdPositionOut && outcome.position == KyrSubdPositionOut ? 1 : 2);
  };
  EXPECT_EXIT(run(kKyrOrxCurrentVersionLevel), ::testing::ExitedWithCode(0), "")
      << "at the redemption level";
  EXPECT_EXIT(run(kKyrOrxCurrentVersionLevel + 1), ::testing::ExitedWithCode(1), "")
      << "below the redemption level";
}

}  // namespace

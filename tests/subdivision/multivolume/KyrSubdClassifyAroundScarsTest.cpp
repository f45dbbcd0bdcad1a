// The multi-volume's classification of both operands, around the scars it leaves: the redemption
// is asked only where an odd number of kept skins in a volume meet, and the removed skins of a
// boundary pair have their loop scars cleaned whenever the flag is set (the version override that
// would stop it left unset).

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "KyrGeoFactory.h"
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
#include "KyrVqVolume.h"

namespace {

class KyrSubdClassifyAroundScarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
    first_.AddVolume(cubes_.volumes[0]->GetSubdVolume());
    second_.AddVolume(cubes_.volumes[1]->GetSubdVolume());
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrSubdMultiVolume first_;
  KyrSubdMultiVolume second_;
};

// The wall x = 1 (face 5, on the second cube's shell) and the first cube's bottom (face 0) meet
// along a model edge whose third face (6, the second cube's bottom) carries no skin. The wall's
// skin lies IN and is removed by the union; its scar is that edge. The bottom's skin is kept: in
// a volume (composed on the first cube's shell, OUT and kept by the union) it is the one kept
// skin in a volume around the edge, an odd count, and the redemption takes the wall back; outside
// every volume (a skin of no composite shell, kept by hand) the count is 0 and the redemption is
// not asked, although it would find the one kept skin the edge needs (it counts kept skins
// wherever they are) and take the wall back as well.
TEST_F(KyrSubdClassifyAroundScarsTest, RedemptionIsAskedOnlyForAnOddCountInVolumes) {
  KyrVqFace* wallFace = cubes_.faces[5];
  KyrVqFace* bottomFace = cubes_.faces[0];
  KyrVqEdge* edge = KyrSubdSkinTest::Shared(bottomFace, wallFace);
  ASSERT_NE(edge, nullptr);
  KyrSubdEdgeCurve* wallCurve = KyrSubdSkinTest::CurveOf(wallFace, edge);
  KyrSubdEdgeCurve* bottomCurve = KyrSubdSkinTest::CurveOf(bottomFace, edge);
  ASSERT_NE(wallCurve, nullptr);
  ASSERT_NE(bottomCurve, nullptr);
  // A union takes the wall back only from a kept skin on the other side of the edge.
  ASSERT_NE(bottomCurve->IsLeft(), wallCurve->IsLeft());

  for (const bool inVolume : {true, false}) {
    SCOPED_TRACE(inVolume ? "kept skin in a volume" : "kept skin outside the volumes");
    KyrTestComposedSkin wall(cubes_.shells[1], {wallFace});
    wallCurve->BecomeTwin(1);
    wall.skin.SetScarEdgeCurve(wallCurve, 1);
    wall.skin.SetPropagPosiVs3DDisco(KyrSubdPositionIn);
    wall.skin.SetPosition(KyrSubdPositionIn);
    std::unique_ptr<KyrTestComposedSkin> composed;
    std::unique_ptr<KyrSubdIntersectionSkin> loose;
    KyrSubdIntersectionSkin* kept = nullptr;
    if (inVolume) {
      composed = std::make_unique<KyrTestComposedSkin>(cubes_.shells[0],
                                                       std::vector<KyrVqFace*>{bottomFace});
      kept = &composed->skin;
      kept->SetPropagPosiVs3DDisco(KyrSubdPositionOut);
      kept->SetPosition(KyrSubdPositionOut);
    } else {
      loose = std::make_unique<KyrSubdIntersectionSkin>();
      kept = loose.get();
      kept->AddBoundingFace(bottomFace->GetSubdFace(), KyrSubdBooleanTrue);
      kept->SetPropagPosiVs3DDisco(KyrSubdPositionKeep);
      kept->SetPosition(KyrSubdPositionKeep);
      kept->SetAction(KyrSubdPositionKeep);
    }
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrTestInOperationSession(nullptr, [&] {
                  second_.ClassifySkinsAndTreatConficts(&first_, KyrSubdOperationUnion, 0);
                });
              }),
              0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(kept->GetAction(), KyrSubdPositionKeep);
    const KyrSubdPosition expected = inVolume ? KyrSubdPositionKeep : KyrSubdPositionRemove;
    EXPECT_EQ(wall.skin.GetAction(), expected);
    EXPECT_EQ(wall.skin.GetPropagPosiVs3DDisco(), expected);
    if (loose) {
      loose->DeleteFromArrays();
      bottomFace->GetSubdFace()->SetShared(nullptr);
    }
    if (wallCurve->GetTwinData()) wallCurve->CleanTwin(KyrSubdBooleanFalse);
  }
}

// Faces 2 and 8 (y = 0 of each cube) made coincident, each the one face of a boundary skin of its
// cube's shell, the scars along the first two edges of each: the difference removes both and
// hands them to the removed array. With the version override that would stop the cleaning left
// unset, the loops of both faces forget their scars whenever the flag is set; with the flag 0
// the scars stay.
TEST_F(KyrSubdClassifyAroundScarsTest, RemovedBoundarySkinsLoseTheirLoopScarsWhenTheFlagIsSet) {
  KyrVqFace* mine = cubes_.faces[2];
  KyrVqFace* theirs = cubes_.faces[8];
  for (const unsigned char flag : {0, 1}) {
    SCOPED_TRACE(flag ? "flag 1" : "flag 0");
    KyrTestComposedSkin a(cubes_.shells[0], {mine});
    KyrTestComposedSkin b(cubes_.shells[1], {theirs});
    std::vector<KyrSubdEdgeCurve*> scars;
    for (auto [skin, face] : {std::pair{&a.skin, mine}, std::pair{&b.skin, theirs}}) {
      std::vector<KyrSubdBoundingEdge*> loop =
          KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0));
      for (int i = 0; i < 2; ++i) {
        KyrSubdEdgeCurve* edge = loop.at(i)->CastToEdgeCurve();
        edge->BecomeTwin(1);
        skin->SetScarEdgeCurve(edge, 1);
        scars.push_back(edge);
      }
      skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
      skin->SetPosition(KyrSubdPositionBoundary);
    }
    mine->GetSubdFace()->SetConfusedFace(theirs->GetSubdFace());
    theirs->GetSubdFace()->SetConfusedFace(mine->GetSubdFace());
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
                KyrTestInOperationSession(nullptr, [&] {
                  first_.ClassifySkinsAndTreatConficts(&second_, KyrSubdOperationDifference, flag);
                });
              }),
              0u);
    EXPECT_TRUE(NoOwedMemberMet());
    for (KyrSubdIntersectionSkin* skin : {&a.skin, &b.skin}) {
      EXPECT_EQ(skin->GetAction(), KyrSubdPositionRemove);
      EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
    }
    for (KyrSubdEdgeCurve* edge : scars) {
      EXPECT_EQ(edge->GetScarCount(), flag ? 0 : 1);
    }
    mine->GetSubdFace()->SetConfusedFace(nullptr);
    theirs->GetSubdFace()->SetConfusedFace(nullptr);
    for (KyrSubdEdgeCurve* edge : scars)
      if (edge->GetTwinData()) edge->CleanTwin(KyrSubdBooleanFalse);
  }
}

}  // namespace

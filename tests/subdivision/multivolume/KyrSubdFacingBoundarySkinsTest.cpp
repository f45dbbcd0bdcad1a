// Two boundary skins facing each other on coincident faces, each shared once:
// the side test of the first face decides whether both stay on the boundary of the result or
// both go (their faces' loop scars cleaned, or both handed to the removed array).

#include <gtest/gtest.h>

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

constexpr KyrSubdPosition KEEPB = KyrSubdPositionKeepBoundary;
constexpr KyrSubdPosition REMOVE = KyrSubdPositionRemove;

class KyrSubdFacingBoundarySkinsTest : public ::testing::Test {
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
};

// The two cubes side by side: faces 2 and 8 (y = 0 of each cube) are coplanar, meet along one
// model edge and face outwards the same way: the side test answers 1. Intersection and union then
// keep both on the boundary; a difference (which asks side -1) removes both. Two sharings in all
// take the same way with the flag set or not.
TEST_F(KyrSubdFacingBoundarySkinsTest, OneSharingEach_TheSideOfTheFirstFaceDecides) {
  struct Row {
    const char* name;
    KyrSubdOperation operation;
    bool removedArray;         // a removed array is given
    KyrSubdPosition expected;  // both skins' action and propagated position
  };
  const Row rows[] = {
      {"Intersection", KyrSubdOperationIntersection, false, KEEPB},
      {"Union", KyrSubdOperationUnion, false, KEEPB},
      {"IntersectionWithAnArray", KyrSubdOperationIntersection, true, KEEPB},
      {"Difference", KyrSubdOperationDifference, false, REMOVE},
      {"DifferenceIntoTheArray", KyrSubdOperationDifference, true, REMOVE},
  };
  for (const Row& row : rows)
    for (const unsigned char flag : {0, 1}) {
      SCOPED_TRACE(row.name);
      SCOPED_TRACE(flag ? "flag 1" : "flag 0");
      KyrTestBrep brep{factory_};
      KyrTestBrep::Solid cubes = brep.MakeTwoCubes();
      KyrVqFace* mine = cubes.faces[2];
      KyrVqFace* theirs = cubes.faces[8];
      std::vector<KyrSubdIntersectionSkin*> removed;
      {
        KyrTestComposedSkin a(cubes.shells[0], {mine});
        KyrTestComposedSkin b(cubes.shells[1], {theirs});
        // Each scar runs along the first two edges of its face.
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
        KyrAdaptiveHashTable table;
        table.Insert(&a.skin);
        KyrSubdArrayIntersectionSkinP array;
        // The cleaning of the scars reads the session's configuration.
        const unsigned code = KyrTestModel::SubdCodeOf([&] {
          KyrTestInOperationSession(nullptr, [&] {
            a.skin.ClassifySkin(row.operation, &table, KyrSubdBooleanTrue,
                                row.removedArray ? &array : nullptr, flag);
          });
        });
        EXPECT_EQ(code, 0u);
        EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
        for (KyrSubdIntersectionSkin* skin : {&a.skin, &b.skin}) {
          EXPECT_EQ(skin->GetAction(), row.expected);
          EXPECT_EQ(skin->GetPropagPosiVs3DDisco(), row.expected);
        }
        // Removed without an array: the loops of both faces forget the scars.
        const bool cleaned = row.expected == REMOVE && !row.removedArray;
        for (KyrSubdEdgeCurve* edge : scars) {
          EXPECT_EQ(edge->GetScarCount(), cleaned ? 0 : 1);
        }
        for (int i = 0; i < array.GetCount(); ++i) removed.push_back(array[i]);
        if (row.removedArray && row.expected == REMOVE) {
          EXPECT_EQ(removed, (std::vector<KyrSubdIntersectionSkin*>{&a.skin, &b.skin}));
        } else {
          EXPECT_TRUE(removed.empty());
        }
        mine->GetSubdFace()->SetConfusedFace(nullptr);
        theirs->GetSubdFace()->SetConfusedFace(nullptr);
        for (KyrSubdEdgeCurve* edge : scars)
          if (edge->GetTwinData()) edge->CleanTwin(KyrSubdBooleanFalse);
      }
    }
}

}  // namespace

// The repair of a missed confusion between a skin of two faces and a skin of one face bounded by
// the same model edges: the single face is cut along the other skin's inner edge and each piece
// is linked, skin to skin, with the face of the same boundary.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSkinRelease.h"
#include "KyrTestBrep.h"
#include "KyrTestComposedSkin.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

class KyrSubdMissedConfusionCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  // A shell of `brep_`'s body holding `faces` with orientation 1.
  KyrVqShell* ShellOf(const std::vector<KyrVqFace*>& faces) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    return shell;
  }
  // The edge curves of the outer loop of `face`.
  static std::vector<KyrSubdEdgeCurve*> EdgesOf(KyrVqFace* face) {
    std::vector<KyrSubdEdgeCurve*> edges;
    for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
      edges.push_back(edge->CastToEdgeCurve());
    return edges;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// In the plane z = 0: the unit square as one face F of six edges (its bottom and top halved at
// x = 0.5), and the same square as two faces G1 (x from 0 to 0.5) and G2 (x from 0.5 to 1) on
// the same model edges, which share the inner edge x = 0.5. Each set of faces is the skin of a
// shell of its own, its scar the six outer edges. The repair finds the two scars alike, F's
// skin without inner edge and the other skin with the one inner edge, and cuts F along it: the
// shell of F then holds two pieces, each the one face of a skin of its own confused with the
// one-face skin of G1 or G2 bounded by the same model edges; both skins given to the repair end
// with no face and no scar.
TEST_F(KyrSubdMissedConfusionCutTest, TwoFacesAgainstOne_CutTheSingleFaceAndLinkThePieces) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  KyrVqFace* whole =
      brep_.MakeFace(origin, x, y, {{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}, {0, 1}}});
  KyrVqFace* left = brep_.MakeFace(origin, x, y, {{{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}});
  KyrVqFace* right = brep_.MakeFace(origin, x, y, {{{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}});
  KyrVqShell* split = ShellOf({left, right});
  KyrVqShell* single = ShellOf({whole});
  ASSERT_EQ(split->GetNbFaces(), 2);

  // The scars: F's six edge curves, and the edge curves of G1 and G2 on the same model edges.
  std::vector<KyrSubdEdgeCurve*> wholeScar = EdgesOf(whole);
  ASSERT_EQ(wholeScar.size(), 6u);
  std::vector<KyrSubdEdgeCurve*> splitScar;
  KyrVqEdge* inner = nullptr;
  for (KyrVqFace* face : {left, right})
    for (KyrSubdEdgeCurve* edge : EdgesOf(face)) {
      bool outer = false;
      for (KyrSubdEdgeCurve* other : wholeScar)
        outer = outer || other->GetVqEdge() == edge->GetVqEdge();
      if (outer)
        splitScar.push_back(edge);
      else
        inner = edge->GetVqEdge();
    }
  ASSERT_EQ(splitScar.size(), 6u);
  ASSERT_NE(inner, nullptr);

  KyrTestComposedSkin a(split, {left, right});
  KyrTestComposedSkin b(single, {whole});
  for (auto [skin, scar] : {std::pair{&a.skin, &splitScar}, std::pair{&b.skin, &wholeScar}})
    for (KyrSubdEdgeCurve* edge : *scar) {
      edge->BecomeTwin(1);
      skin->SetScarEdgeCurve(edge, 1);
    }
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  KyrSubdBoolean cut = KyrSubdBooleanUnset;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              KyrTestInOperationSession(
                  brep_.Body(), [&] { answer = b.skin.TreatMissedConfusion(&a.skin, cut); });
            }),
            0u);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(answer, KyrSubdBooleanTrue);
  EXPECT_EQ(cut, KyrSubdBooleanTrue);
  EXPECT_EQ(a.skin.GetSharedFaces().GetCount(), 0);
  EXPECT_EQ(b.skin.GetSharedFaces().GetCount(), 0);
  EXPECT_EQ(a.skin.GetScar().GetCount(), 0);
  EXPECT_EQ(b.skin.GetScar().GetCount(), 0);
  ASSERT_EQ(single->GetNbFaces(), 2);
  // Each of G1 and G2 faces its own piece: one-face skins of their own, linked both ways. (F
  // itself is gone, its model face with it.)
  std::vector<KyrSubdFace*> pieces;
  for (KyrVqFace* face : {left, right}) {
    KyrSubdFaceSurface* mine = face->GetSubdFace();
    KyrSubdIntersectionSkin* skin = mine->GetShared();
    ASSERT_NE(skin, nullptr);
    EXPECT_NE(skin, &a.skin);
    EXPECT_EQ(skin->GetSharedFaces().GetCount(), 1);
    KyrSubdFace* piece = mine->GetConfusedFace();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetConfusedFace(), mine);
    pieces.push_back(piece);
  }
  EXPECT_NE(pieces[0], pieces[1]);
  // The four new skins go as the engine's garbage would take them.
  std::vector<KyrSubdIntersectionSkin*> made;
  for (KyrVqFace* face : {left, right}) made.push_back(face->GetSubdFace()->GetShared());
  for (KyrSubdFace* piece : pieces) made.push_back(piece->CastToBoundingFace()->GetShared());
  for (int i = 1; i <= single->GetNbFaces(); ++i) {
    KyrVqCell* cell = single->GetCellImpl(i);
    KyrVqFace* face = cell ? cell->CastToFace() : nullptr;
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->GetSubdFace() == pieces[0] || face->GetSubdFace() == pieces[1]);
  }
  for (KyrSubdIntersectionSkin* skin : made) {
    ASSERT_NE(skin, nullptr);
    KyrSubdReleaseSkin(skin);
    delete skin;
  }
}

}  // namespace

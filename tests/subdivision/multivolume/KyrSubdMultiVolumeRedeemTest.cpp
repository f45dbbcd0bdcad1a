// Redemption of removed skins around model edges where a single kept skin remains: the side the
// operation asks for, skins bounded by the suspicious edges only, one kept neighbour exactly, and
// the smaller serial number first.

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

// The multi-volume keeps the redemption private: its caller is the classification of skins.
class KyrSubdMultiVolumeRedeemAccess {
 public:
  static void Redeem(KyrSubdMultiVolume& multiVolume, KyrSubdOperation operation,
                     KyrAdaptiveHashTable& edges) {
    multiVolume.RedemptionForSkins(operation, edges);
  }
};

namespace {

using KyrTestModel::SubdCodeOf;

class KyrSubdMultiVolumeRedeemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cubes_ = brep_.MakeTwoCubes();
  }
  void TearDown() override {
    for (KyrSubdIntersectionSkin& skin : skins_) {
      skin.DeleteFromArrays();
      for (int i = 0; i < skin.GetSharedFaces().GetCount(); ++i)
        skin.GetSharedFaces()[i]->SetShared(nullptr);
    }
    for (auto& [curve, orientation] : flipped_) curve->SetOriVsClass(orientation);
    KyrSubdSettingsHooks::Reset();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The edge curve of `face`'s outer loop on the model edge `edge`.
  static KyrSubdEdgeCurve* CurveOf(KyrVqFace* face, KyrVqEdge* edge) {
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
      if (e->GetVqEdge() == edge) return e->CastToEdgeCurve();
    return nullptr;
  }
  // The model edge that `a` and `b` share.
  static KyrVqEdge* Shared(KyrVqFace* a, KyrVqFace* b) {
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(KyrTestBrep::Loops(a).at(0)))
      if (CurveOf(b, e->GetVqEdge())) return e->GetVqEdge();
    return nullptr;
  }
  // A skin of the faces `faces` at `position`, whose scar is `scar`.
  KyrSubdIntersectionSkin* Skin(std::vector<KyrVqFace*> faces, KyrSubdPosition position,
                                std::vector<KyrSubdEdgeCurve*> scar = {}) {
    KyrSubdIntersectionSkin& skin = skins_.emplace_back();
    for (KyrVqFace* face : faces) skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    for (KyrSubdEdgeCurve* edge : scar) {
      edge->BecomeTwin(1);
      skin.SetScarEdgeCurve(edge, 1);
    }
    skin.SetPropagPosiVs3DDisco(position);
    skin.SetAction(position);
    return &skin;
  }
  // Makes the side of `curve` equal to `side`, turning it against its class when needed (put
  // back at the end).
  void SetSide(KyrSubdEdgeCurve* curve, KyrSubdBoolean side) {
    ASSERT_TRUE(curve->IsLeft() == KyrSubdBooleanTrue || curve->IsLeft() == KyrSubdBooleanFalse);
    if (curve->IsLeft() == side) return;
    const KyrSubdBoolean orientation = curve->GetOriVsClass();
    flipped_.emplace_back(curve, orientation);
    curve->SetOriVsClass(orientation == KyrSubdBooleanTrue ? KyrSubdBooleanFalse
                                                           : KyrSubdBooleanTrue);
    ASSERT_EQ(curve->IsLeft(), side);
  }
  void Redeem(KyrSubdOperation operation, std::vector<KyrVqEdge*> edges) {
    KyrAdaptiveHashTable table;
    for (KyrVqEdge* edge : edges) table.Insert(edge);
    KyrSubdMultiVolumeRedeemAccess::Redeem(multiVolume_, operation, table);
  }
  static KyrSubdBoolean Opposite(KyrSubdBoolean side) {
    return side == KyrSubdBooleanTrue ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cubes_;
  KyrSubdMultiVolume multiVolume_;
  std::deque<KyrSubdIntersectionSkin> skins_;
  std::vector<std::pair<KyrSubdEdgeCurve*, KyrSubdBoolean>> flipped_;
};

// Faces of the first cube: 0 z = 0, 2 y = 0; the edge they share has these two faces only.
struct SideCase {
  const char* name;
  KyrSubdOperation operation;
  bool sameSide;  // the kept skin's edge on the removed skin's side
  bool redeemed;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdMultiVolumeRedeemSideTest : public KyrSubdMultiVolumeRedeemTest,
                                         public ::testing::WithParamInterface<SideCase> {};

TEST_P(KyrSubdMultiVolumeRedeemSideTest, OneKeptNeighbour_RedeemsOnTheSideOfTheOperation) {
  const SideCase& c = GetParam();
  KyrVqFace* bottom = cubes_.faces[0];
  KyrVqFace* front = cubes_.faces[2];
  KyrVqEdge* edge = Shared(bottom, front);
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->GetSubdEdgesCount(), 2);
  KyrSubdEdgeCurve* keptCurve = CurveOf(bottom, edge);
  KyrSubdEdgeCurve* removedCurve = CurveOf(front, edge);
  // On a closed shell the two faces run the edge on opposite sides.
  EXPECT_EQ(keptCurve->IsLeft(), Opposite(removedCurve->IsLeft()));
  SetSide(keptCurve, c.sameSide ? removedCurve->IsLeft() : Opposite(removedCurve->IsLeft()));

  KyrSubdIntersectionSkin* kept = Skin({bottom}, KyrSubdPositionKeep);
  KyrSubdIntersectionSkin* removed = Skin({front}, KyrSubdPositionRemove, {removedCurve});
  Redeem(c.operation, {edge});
  const KyrSubdPosition expected = c.redeemed ? KyrSubdPositionKeep : KyrSubdPositionRemove;
  EXPECT_EQ(removed->GetPropagPosiVs3DDisco(), expected);
  EXPECT_EQ(removed->GetAction(), expected);
  EXPECT_EQ(kept->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, KyrSubdMultiVolumeRedeemSideTest,
    ::testing::Values(SideCase{"UnionOtherSide", KyrSubdOperationUnion, false, true},
                      SideCase{"UnionSameSide", KyrSubdOperationUnion, true, false},
                      SideCase{"IntersectionOtherSide", KyrSubdOperationIntersection, false, true},
                      SideCase{"DifferenceOtherSide", KyrSubdOperationDifference, false, false},
                      SideCase{"DifferenceSameSide", KyrSubdOperationDifference, true, true},
                      SideCase{"DeltaSameSide", KyrSubdOperationDelta, true, true},
                      SideCase{"UnsetOtherSide", KyrSubdOperationUnset, false, false},
                      SideCase{"UnsetSameSide", KyrSubdOperationUnset, true, false}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(KyrSubdMultiVolumeRedeemTest, ScarEdgeOutsideTheTable_IsNeverRedeemed) {
  KyrVqFace* bottom = cubes_.faces[0];
  KyrVqFace* front = cubes_.faces[2];
  KyrVqFace* left = cubes_.faces[4];
  KyrVqEdge* edge = Shared(bottom, front);
  KyrVqEdge* other = Shared(front, left);
  Skin({bottom}, KyrSubdPositionKeep);
  KyrSubdIntersectionSkin* removed =
      Skin({front}, KyrSubdPositionRemove, {CurveOf(front, edge), CurveOf(front, other)});
  Redeem(KyrSubdOperationUnion, {edge});
  EXPECT_EQ(removed->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);

  // With both edges in the table the second one has no kept neighbour: still removed.
  Redeem(KyrSubdOperationUnion, {edge, other});
  EXPECT_EQ(removed->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);

  // Its neighbour across the second edge kept: both scar edges pass.
  Skin({left}, KyrSubdPositionKeep);
  Redeem(KyrSubdOperationUnion, {edge, other});
  EXPECT_EQ(removed->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
}

TEST_F(KyrSubdMultiVolumeRedeemTest, OperationUnset_RedeemsOnlySkinsWithoutCheckedEdges) {
  KyrVqFace* bottom = cubes_.faces[0];
  KyrVqFace* front = cubes_.faces[2];
  KyrVqEdge* edge = Shared(bottom, front);
  Skin({bottom}, KyrSubdPositionKeep);
  KyrSubdIntersectionSkin* removed = Skin({front}, KyrSubdPositionRemove);  // no scar
  Redeem(KyrSubdOperationUnset, {edge});
  EXPECT_EQ(removed->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
}

// The edge x = 1, z = 0 between the cubes has three faces: 0 (z = 0 of the first cube), 5 (the
// shared face x = 1) and 6 (z = 0 of the second cube).
TEST_F(KyrSubdMultiVolumeRedeemTest, TwoKeptNeighbours_RedeemNothing) {
  KyrVqFace* first = cubes_.faces[0];
  KyrVqFace* wall = cubes_.faces[5];
  KyrVqFace* second = cubes_.faces[6];
  KyrVqEdge* edge = Shared(first, wall);
  ASSERT_EQ(edge, Shared(second, wall));
  ASSERT_EQ(edge->GetSubdEdgesCount(), 3);
  KyrSubdEdgeCurve* wallCurve = CurveOf(wall, edge);
  SetSide(CurveOf(first, edge), Opposite(wallCurve->IsLeft()));
  SetSide(CurveOf(second, edge), Opposite(wallCurve->IsLeft()));
  Skin({first}, KyrSubdPositionKeep);
  Skin({second}, KyrSubdPositionKeep);
  KyrSubdIntersectionSkin* removed = Skin({wall}, KyrSubdPositionRemove, {wallCurve});
  for (KyrSubdOperation operation : {KyrSubdOperationUnion, KyrSubdOperationDifference}) {
    Redeem(operation, {edge});
    EXPECT_EQ(removed->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
  }
}

TEST_F(KyrSubdMultiVolumeRedeemTest, TwoCandidates_TheSmallerSerialNumberIsRedeemed) {
  KyrVqFace* first = cubes_.faces[0];
  KyrVqFace* wall = cubes_.faces[5];
  KyrVqFace* second = cubes_.faces[6];
  KyrVqEdge* edge = Shared(first, wall);
  KyrSubdEdgeCurve* wallCurve = CurveOf(wall, edge);
  KyrSubdEdgeCurve* firstCurve = CurveOf(first, edge);
  KyrSubdEdgeCurve* secondCurve = CurveOf(second, edge);
  SetSide(firstCurve, Opposite(wallCurve->IsLeft()));
  SetSide(secondCurve, Opposite(wallCurve->IsLeft()));

  // The candidate met last around the edge is made first: the serial number decides, not the
  // order of the neighbours.
  KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  int firstAt = -1, secondAt = -1;
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    if (engineEdges[i] == firstCurve) firstAt = i;
    if (engineEdges[i] == secondCurve) secondAt = i;
  }
  ASSERT_GE(firstAt, 0);
  ASSERT_GE(secondAt, 0);
  const bool firstMetFirst = firstAt < secondAt;
  KyrVqFace* early = firstMetFirst ? second : first;  // made first, met last
  KyrVqFace* late = firstMetFirst ? first : second;
  KyrSubdIntersectionSkin* older = Skin({early}, KyrSubdPositionRemove, {CurveOf(early, edge)});
  KyrSubdIntersectionSkin* newer = Skin({late}, KyrSubdPositionRemove, {CurveOf(late, edge)});
  ASSERT_LT(older->GetNumber(), newer->GetNumber());
  Skin({wall}, KyrSubdPositionKeep);

  Redeem(KyrSubdOperationUnion, {edge});
  EXPECT_EQ(older->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
  EXPECT_EQ(older->GetAction(), KyrSubdPositionKeep);
  EXPECT_EQ(newer->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);

  // Now two skins are kept around the edge: a second run redeems nothing more.
  Redeem(KyrSubdOperationUnion, {edge});
  EXPECT_EQ(newer->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
}

// A skin redeemed at one edge is kept for the edges that follow: at the second edge two skins
// are then kept, and a candidate there, even of a smaller serial number, stays removed.
TEST_F(KyrSubdMultiVolumeRedeemTest, RedeemedSkin_CountsAsKeptAtTheFollowingEdges) {
  KyrVqFace* bottom = cubes_.faces[0];
  KyrVqFace* front = cubes_.faces[2];
  KyrVqFace* wall = cubes_.faces[5];
  KyrVqFace* secondFront = cubes_.faces[8];
  KyrVqEdge* first = Shared(wall, bottom);
  KyrVqEdge* second = Shared(wall, front);
  ASSERT_EQ(second, Shared(wall, secondFront));
  SetSide(CurveOf(bottom, first), Opposite(CurveOf(wall, first)->IsLeft()));
  SetSide(CurveOf(front, second), Opposite(CurveOf(wall, second)->IsLeft()));
  SetSide(CurveOf(secondFront, second), Opposite(CurveOf(front, second)->IsLeft()));

  KyrSubdIntersectionSkin* other =
      Skin({secondFront}, KyrSubdPositionRemove, {CurveOf(secondFront, second)});
  KyrSubdIntersectionSkin* closing =
      Skin({wall}, KyrSubdPositionRemove, {CurveOf(wall, first), CurveOf(wall, second)});
  ASSERT_LT(other->GetNumber(), closing->GetNumber());
  Skin({bottom}, KyrSubdPositionKeep);
  Skin({front}, KyrSubdPositionKeep);

  Redeem(KyrSubdOperationUnion, {first, second});
  EXPECT_EQ(closing->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
  EXPECT_EQ(other->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
}

TEST_F(KyrSubdMultiVolumeRedeemTest, NullEntriesAndAnEmptyTable_RaiseTheInternalError) {
  KyrVqFace* bottom = cubes_.faces[0];
  KyrVqFace* front = cubes_.faces[2];
  KyrVqEdge* edge = Shared(bottom, front);
  KyrAdaptiveHashTable empty;
  EXPECT_EQ(SubdCodeOf([&] {
              KyrSubdMultiVolumeRedeemAccess::Redeem(multiVolume_, KyrSubdOperationUnion, empty);
            }),
            0x2000du);

  Skin({bottom}, KyrSubdPositionKeep);
  KyrSubdIntersectionSkin* removed = Skin({front}, KyrSubdPositionRemove);
  removed->GetScar().Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Redeem(KyrSubdOperationUnion, {edge}); }), 0x2000du);
  removed->GetScar().RemoveByIndex(0);

  KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
  engineEdges.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Redeem(KyrSubdOperationUnion, {edge}); }), 0x2000du);
  engineEdges.RemoveByIndex(engineEdges.GetCount() - 1);
  EXPECT_EQ(removed->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
}

}  // namespace

namespace {

// Around the edge of three faces, two kept skins and a removed one without scar (a candidate
// that every operation lets through): the edge has more than one kept skin, so it redeems
// nothing, while with one kept skin (the other neither kept nor removed) the same candidate is
// redeemed.
TEST_F(KyrSubdMultiVolumeRedeemTest, TwoKeptSkinsAroundTheEdge_RedeemNoCandidate) {
  KyrVqFace* first = cubes_.faces[0];
  KyrVqFace* wall = cubes_.faces[5];
  KyrVqFace* second = cubes_.faces[6];
  KyrVqEdge* edge = Shared(first, wall);
  ASSERT_EQ(edge, Shared(second, wall));
  Skin({first}, KyrSubdPositionKeep);
  KyrSubdIntersectionSkin* kept = Skin({second}, KyrSubdPositionKeep);
  KyrSubdIntersectionSkin* candidate = Skin({wall}, KyrSubdPositionRemove);
  Redeem(KyrSubdOperationUnion, {edge});
  EXPECT_EQ(candidate->GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
  EXPECT_EQ(candidate->GetAction(), KyrSubdPositionRemove);

  kept->SetPropagPosiVs3DDisco(KyrSubdPositionOut);
  kept->SetAction(KyrSubdPositionUnset);
  Redeem(KyrSubdOperationUnion, {edge});
  EXPECT_EQ(candidate->GetPropagPosiVs3DDisco(), KyrSubdPositionKeep);
}

}  // namespace

// The static utilities of the 3D disconnection: the classification of the operands' skins and
// volumes (boundary pairs, flat skins, inside skins), the association lists and the questions
// asked of them, the position of a skin against a volume, the grouping of skins into shells and
// the separation of two skin sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrDisco3DVol.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayDisco3DVolP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVqShell.h"
#include "KyrVqBody.h"
#include "KyrSubdCompositeShell.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

using U = KyrDisco3DUtilities;

namespace {

// Two boxes: the faces of the first stand for the skins of operand 1, those of the second for
// the skins of operand 2; each intersection skin holds one face.
class KyrDisco3DUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrOrxOutput::RedirectStandardToStrings(true);
    boxes_[0] = brep1_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    boxes_[1] = brep2_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    for (int op = 0; op < 2; ++op) {
      volumes_[op] = std::make_unique<KyrDisco3DVol>(boxes_[op].volumes[0]->GetSubdVolume(), op + 1);
      volumes_[op]->_Touched = 1;
    }
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    skins_.clear();
    volumes_[0].reset();
    volumes_[1].reset();
    for (auto& is : is_) {
      for (int f = 0; f < is->GetSharedFaces().GetCount(); ++f) {
        is->GetSharedFaces()[f]->SetShared(nullptr);
        is->GetSharedFaces()[f]->SetConfusedFace(nullptr);
        is->GetSharedFaces()[f]->SetFlattenedFace(nullptr);
      }
      is->GetSharedFaces().Reset();
      is->ResetContainer();
    }
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  KyrSubdBoundingFace* Face(int operand, int i) { return boxes_[operand - 1].faces[i]->GetSubdFace(); }
  // A skin of `operand` on face `i` of its box, at `position`, linked to its operand's volume
  // through the outer shell when `linked`.
  KyrDisco3DSkin* Skin(int operand, int i, KyrSubdPosition position, bool linked = true) {
    is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
    is_.back()->AddBoundingFace(Face(operand, i), KyrSubdBooleanTrue);
    skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), operand));
    KyrDisco3DSkin* skin = skins_.back().get();
    skin->_Position = position;
    if (linked) KyrDisco3DLinkVolSkin::LinkSkinToVol(skin, Vol(operand), 1, 1, 0);
    return skin;
  }
  // A skin without face.
  KyrDisco3DSkin* BareSkin(int operand) {
    is_.push_back(std::make_unique<KyrSubdIntersectionSkin>());
    skins_.push_back(std::make_unique<KyrDisco3DSkin>(is_.back().get(), operand));
    return skins_.back().get();
  }
  KyrDisco3DVol* Vol(int operand) { return volumes_[operand - 1].get(); }
  static void Confuse(KyrSubdBoundingFace* a, KyrSubdBoundingFace* b) {
    a->SetConfusedFace(b);
    b->SetConfusedFace(a);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep1_{factory_};
  KyrTestBrep brep2_{factory_};
  KyrTestBrep::Solid boxes_[2];
  std::unique_ptr<KyrDisco3DVol> volumes_[2];
  std::vector<std::unique_ptr<KyrSubdIntersectionSkin>> is_;
  std::vector<std::unique_ptr<KyrDisco3DSkin>> skins_;
};

KyrSubdArrayDisco3DSkinP Array(std::initializer_list<KyrDisco3DSkin*> skins) {
  KyrSubdArrayDisco3DSkinP array;
  for (KyrDisco3DSkin* skin : skins) array.Add(skin);
  return array;
}

// ---- Classification ------------------------------------------------------------------------

// Equal numbers of boundary skins: the first operand is walked. A skin whose face lies on a face
// of the other operand pairs with that operand's skin of that face; one without such a face, and
// a skin of the searched operand left alone, lose their links.
TEST_F(KyrDisco3DUtilitiesTest, PairBoundarySkins_TwinsThroughTheSharedFaceOthersLoseTheirLinks) {
  KyrDisco3DSkin* a0 = Skin(1, 0, KyrSubdPositionBoundary);
  KyrDisco3DSkin* a1 = Skin(1, 1, KyrSubdPositionBoundary);
  KyrDisco3DSkin* b0 = Skin(2, 0, KyrSubdPositionBoundary);
  KyrDisco3DSkin* b1 = Skin(2, 1, KyrSubdPositionBoundary);
  Confuse(Face(1, 0), Face(2, 0));
  KyrSubdArrayDisco3DSkinP a = Array({a0, a1}), b = Array({b1, b0});
  U::PairBoundarySkins(a, b);
  EXPECT_EQ(a0->_BdrySkin, b0);
  EXPECT_EQ(b0->_BdrySkin, a0);
  EXPECT_NE(a0->_Links, nullptr);
  EXPECT_EQ(a1->_BdrySkin, nullptr);
  EXPECT_TRUE(a1->_Links == nullptr || a1->_Links->Size() == 0) << "no support: links deleted";
  EXPECT_TRUE(b1->_Links == nullptr || b1->_Links->Size() == 0) << "left alone: links deleted";
  EXPECT_NE(b0->_Links, nullptr);
  EXPECT_EQ(b0->_Links->Size(), 1);

  // A second pairing finds the twins set: refused.
  EXPECT_THROW(U::PairBoundarySkins(a, b), KyrSubdInternalError);
}

// The smaller array is walked: with one skin of operand 2 against two of operand 1, the skin of
// operand 2 looks its support up among those of operand 1; a support found in no skin of the
// searched array is refused.
TEST_F(KyrDisco3DUtilitiesTest, PairBoundarySkins_WalksTheSmallerArrayAndNeedsTheSupportSkin) {
  KyrDisco3DSkin* a0 = Skin(1, 0, KyrSubdPositionBoundary);
  KyrDisco3DSkin* a1 = Skin(1, 1, KyrSubdPositionBoundary);
  KyrDisco3DSkin* b0 = Skin(2, 0, KyrSubdPositionBoundary);
  Face(2, 0)->SetConfusedFace(Face(1, 1));  // only operand 2's face knows its partner
  KyrSubdArrayDisco3DSkinP a = Array({a0, a1}), b = Array({b0});
  U::PairBoundarySkins(a, b);
  EXPECT_EQ(b0->_BdrySkin, a1);
  EXPECT_EQ(a1->_BdrySkin, b0);
  EXPECT_TRUE(a0->_Links == nullptr || a0->_Links->Size() == 0);

  KyrSubdArrayDisco3DSkinP onlyA0 = Array({a0}), onlyB0 = Array({b0});
  b0->_BdrySkin = a1->_BdrySkin = nullptr;
  EXPECT_THROW(U::PairBoundarySkins(onlyB0, onlyA0), KyrSubdInternalError)
      << "the support's skin is not among the searched ones";
}

// Two boundary skins of one operand whose faces are flattened on each other become each
// other's flat skin; a third skin claiming one of them is refused.
TEST_F(KyrDisco3DUtilitiesTest, PairBoundarySkins_FlatSkinsOfOneOperand) {
  KyrDisco3DSkin* a0 = Skin(1, 0, KyrSubdPositionBoundary);
  KyrDisco3DSkin* a1 = Skin(1, 1, KyrSubdPositionBoundary);
  KyrDisco3DSkin* b0 = Skin(2, 0, KyrSubdPositionBoundary);
  KyrDisco3DSkin* b1 = Skin(2, 1, KyrSubdPositionBoundary);
  Confuse(Face(1, 0), Face(2, 0));
  Confuse(Face(1, 1), Face(2, 1));
  Face(1, 0)->SetFlattenedFace(Face(1, 1));
  Face(1, 1)->SetFlattenedFace(Face(1, 0));
  KyrSubdArrayDisco3DSkinP a = Array({a0, a1}), b = Array({b0, b1});
  U::PairBoundarySkins(a, b);
  EXPECT_EQ(a0->_FlatSkinSameOp, a1);
  EXPECT_EQ(a1->_FlatSkinSameOp, a0);
  EXPECT_EQ(a1->_BdrySkin, b1);

  KyrDisco3DSkin* a2 = Skin(1, 2, KyrSubdPositionBoundary);
  KyrDisco3DSkin* b2 = Skin(2, 2, KyrSubdPositionBoundary);
  Confuse(Face(1, 2), Face(2, 2));
  Face(1, 2)->SetFlattenedFace(Face(1, 0));
  KyrSubdArrayDisco3DSkinP third = Array({a2, a0}), thirdB = Array({b2, b0});
  EXPECT_THROW(U::PairBoundarySkins(third, thirdB), KyrSubdInternalError);
}

// The classification: boundary skins go to the boundary output and get paired; the others to
// the non-boundary output; the in skins of one operand become inside skins of the touched volume
// of the other operand that contains them.
TEST_F(KyrDisco3DUtilitiesTest, ClassifyVolumesAndSkins_SortsPairsAndAttaches) {
  KyrDisco3DSkin* a0 = Skin(1, 0, KyrSubdPositionBoundary);
  KyrDisco3DSkin* b0 = Skin(2, 0, KyrSubdPositionBoundary);
  Confuse(Face(1, 0), Face(2, 0));
  KyrDisco3DSkin* inside = Skin(1, 3, KyrSubdPositionIn);
  inside->_IS->SetContainer(Vol(2)->_Volume);
  KyrDisco3DSkin* outside = Skin(2, 4, KyrSubdPositionOut);
  KyrSubdArrayDisco3DSkinP skins = Array({a0, inside, b0, outside});
  KyrSubdArrayDisco3DVolP volumes;
  volumes.Add(Vol(1));
  volumes.Add(Vol(2));
  KyrSubdArrayDisco3DSkinP nonBoundary, boundary;
  nonBoundary.Add(a0);  // emptied first
  U::ClassifyVolumesAndSkins(volumes, skins, nonBoundary, boundary);
  ASSERT_EQ(boundary.GetCount(), 2);
  EXPECT_EQ(boundary[0], a0);
  EXPECT_EQ(boundary[1], b0);
  ASSERT_EQ(nonBoundary.GetCount(), 2);
  EXPECT_EQ(nonBoundary[0], inside);
  EXPECT_EQ(a0->_BdrySkin, b0);
  EXPECT_EQ(inside->_InsideVol, Vol(2));
  ASSERT_NE(Vol(2)->_InsideSkins, nullptr);
  EXPECT_EQ((*Vol(2)->_InsideSkins)[0], inside);
  EXPECT_EQ(outside->_InsideVol, nullptr);

  // An in skin whose container is no touched volume of the other operand is refused.
  Vol(2)->_Touched = -1;
  inside->_InsideVol = nullptr;
  a0->_BdrySkin = b0->_BdrySkin = nullptr;
  EXPECT_THROW(U::ClassifyVolumesAndSkins(volumes, skins, nonBoundary, boundary), KyrSubdInternalError);
}

// ---- Association lists ---------------------------------------------------------------------

TEST_F(KyrDisco3DUtilitiesTest, MakeAssocList_FlagsGiveOrientationsAndABadFlagIsRefused) {
  KyrDisco3DSkin* s[3] = {BareSkin(1), BareSkin(1), BareSkin(2)};
  struct Case {
    const char* name;
    int32_t flags[3];
    const char* expected;  // orientations, or "error"
  } cases[] = {{"zeros and ones", {1, 0, 1}, "1 -1 1"}, {"a flag 5", {1, 5, 0}, "error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got;
    try {
      KyrListPtrDisco3DAssocSkinBoolori* list = U::MakeAssocList(3, s, c.flags);
      for (int i = 1; i <= list->Size(); ++i) {
        EXPECT_EQ((*list)[i]->_Skin, s[i - 1]);
        got += (i > 1 ? " " : "") + std::to_string((*list)[i]->_Orientation);
        delete (*list)[i];
      }
      delete list;
    } catch (const KyrSubdInternalError&) {
      got = "error";
    }
    EXPECT_EQ(got, c.expected);
  }
  const int16_t shortFlags[2] = {0, 1};
  KyrListPtrDisco3DAssocSkinBoolori* list = U::MakeAssocList(2, s, shortFlags);
  EXPECT_EQ((*list)[1]->_Orientation, -1);
  EXPECT_EQ((*list)[2]->_Orientation, 1);
  for (int i = 1; i <= list->Size(); ++i) delete (*list)[i];
  delete list;
  list = U::MakeAssocListBothSides(3, s);
  ASSERT_EQ(list->Size(), 3);
  EXPECT_EQ((*list)[3]->_Orientation, 2);
  for (int i = 1; i <= list->Size(); ++i) delete (*list)[i];
  delete list;
  EXPECT_EQ(U::MakeAssocListBothSides(0, s), nullptr);
  KyrDisco3DSkin* withHole[2] = {s[0], nullptr};
  EXPECT_THROW(U::MakeAssocListBothSides(2, withHole), KyrSubdInternalError);
  KyrSubdArrayDisco3DSkinP* array = U::MakeSkinArray(2, s);
  ASSERT_EQ(array->GetCount(), 2);
  EXPECT_EQ((*array)[1], s[1]);
  delete array;
  EXPECT_EQ(U::MakeSkinArray(0, s), nullptr);
  EXPECT_THROW(U::MakeSkinArray(2, withHole), KyrSubdInternalError);
}

// A list built from (skin index, orientation) pairs over `skins`.
KyrListPtrDisco3DAssocSkinBoolori* List(const std::vector<KyrDisco3DSkin*>& skins,
                                        std::initializer_list<std::pair<int, int>> entries) {
  auto* list = new KyrListPtrDisco3DAssocSkinBoolori();
  for (auto [i, o] : entries) list->Append(new KyrDisco3DAssocSkinBoolori(skins[i], o));
  return list;
}

std::string Text(KyrListPtrDisco3DAssocSkinBoolori* list, const std::vector<KyrDisco3DSkin*>& skins) {
  std::string text;
  for (int i = 1; list && i <= list->Size(); ++i) {
    int index = -1;
    for (std::size_t k = 0; k < skins.size(); ++k)
      if (skins[k] == (*list)[i]->_Skin) index = static_cast<int>(k);
    text += (i > 1 ? " " : "") + std::to_string(index) + ":" + std::to_string((*list)[i]->_Orientation);
  }
  return text;
}

void Free(KyrListPtrDisco3DAssocSkinBoolori*& list) {
  for (int i = 1; list && i <= list->Size(); ++i) delete (*list)[i];
  delete list;
  list = nullptr;
}

// The cancellation of the skins met in both lists with opposite orientations (2 against 2
// included); the same orientation on both sides is refused.
TEST_F(KyrDisco3DUtilitiesTest, CancelOppositeAssocs_TableOfOrientations) {
  const std::vector<KyrDisco3DSkin*> s = {BareSkin(1), BareSkin(1), BareSkin(2)};
  struct Case {
    const char* name;
    int inA, inB;
    const char* expectedA;  // "error" when refused
  } cases[] = {{"1 against -1", 1, -1, "0:1"},
               {"2 against 2", 2, 2, "0:1"},
               {"-1 against 1", -1, 1, "0:1"},
               {"1 against 1", 1, 1, "error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrListPtrDisco3DAssocSkinBoolori* a = List(s, {{0, 1}, {1, c.inA}});
    KyrListPtrDisco3DAssocSkinBoolori* b = List(s, {{2, 1}, {1, c.inB}});
    KyrSubdArrayDisco3DSkinP* removed = nullptr;
    std::string got;
    try {
      U::CancelOppositeAssocs(a, b, removed);
      got = Text(a, s);
      EXPECT_EQ(Text(b, s), "2:1");
      ASSERT_NE(removed, nullptr);
      ASSERT_EQ(removed->GetCount(), 1);
      EXPECT_EQ((*removed)[0], s[1]);
    } catch (const KyrSubdInternalError&) {
      got = "error";
    }
    EXPECT_EQ(got, c.expectedA);
    delete removed;
    Free(a);
    Free(b);
  }
}

TEST_F(KyrDisco3DUtilitiesTest, FindRemoveAndDumpAssociations) {
  const std::vector<KyrDisco3DSkin*> s = {BareSkin(1), BareSkin(1), BareSkin(2)};
  KyrListPtrDisco3DAssocSkinBoolori* list = List(s, {{0, 1}, {1, -1}, {0, -1}, {2, 2}});
  EXPECT_EQ(U::FindAssocOfSkin(list, s[0]), (*list)[1]);
  EXPECT_EQ(U::FindAssocOfSkin(list, s[2]), (*list)[4]);
  EXPECT_EQ(U::FindAssocOfSkin(list, nullptr), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  KyrOrxOutput out;
  U::DumpAssocList(list, out);
  const auto n = [&](int i) { return std::to_string(s[i]->_IS->GetNumber()); };
  EXPECT_EQ(out.GetText(), "[ (+) IS_" + n(0) + " ; (-) IS_" + n(1) + " ; (-) IS_" + n(0) +
                               " ; (?) IS_" + n(2) + " ]");
  KyrSubdArrayDisco3DSkinP gone = Array({s[0]});
  EXPECT_EQ(U::RemoveAssocsOfSkins(list, gone), 2);
  EXPECT_EQ(Text(list, s), "1:-1 2:2");
  Free(list);
}

// Non-boundary associations go by operand; a boundary one goes to its operand's boundary list
// and its twin association (oriented by the skins' orientation against each other) to the other
// one; a boundary skin without twin is refused and every list made is deleted.
TEST_F(KyrDisco3DUtilitiesTest, SplitAssocsByOperand_BoundarySkinsBringTheirTwins) {
  KyrDisco3DSkin* a = BareSkin(1);
  KyrDisco3DSkin* b = BareSkin(2);
  KyrDisco3DSkin* pa = BareSkin(1);
  KyrDisco3DSkin* pb = BareSkin(2);
  pa->_Position = pb->_Position = KyrSubdPositionBoundary;
  pa->_BdrySkin = pb;
  pb->_BdrySkin = pa;
  pa->_ScarOrientation = 1;
  pb->_ScarOrientation = -1;
  pa->_ScarEdge = pb->_ScarEdge = reinterpret_cast<KyrVqEdge*>(&factory_);  // only its presence counts
  const std::vector<KyrDisco3DSkin*> s = {a, b, pa, pb};
  KyrListPtrDisco3DAssocSkinBoolori* list = List(s, {{0, 1}, {2, 1}, {1, -1}, {3, 2}});
  KyrListPtrDisco3DAssocSkinBoolori *l1 = nullptr, *l2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  KyrListPtrDisco3DAssocSkinBoolori* twins = U::SplitAssocsByOperand(list, l1, l2, b1, b2);
  EXPECT_EQ(Text(l1, s), "0:1");
  EXPECT_EQ(Text(l2, s), "1:-1");
  EXPECT_EQ(Text(b1, s), "2:1 2:2");
  EXPECT_EQ(Text(b2, s), "3:-1 3:2");
  EXPECT_EQ(Text(twins, s), "3:-1 2:2");
  Free(twins);
  for (auto* made : {l1, l2, b1, b2}) delete made;

  pb->_BdrySkin = nullptr;
  l1 = l2 = b1 = b2 = nullptr;
  EXPECT_THROW(U::SplitAssocsByOperand(list, l1, l2, b1, b2), KyrSubdInternalError);
  EXPECT_TRUE(!l1 && !l2 && !b1 && !b2);
  Free(list);
}

// ---- Volumes of association lists and positions ---------------------------------------------

// An empty or missing list has no skin to narrow the candidates: the answer is true and the
// candidates already held stay as they are.
TEST_F(KyrDisco3DUtilitiesTest, IntersectCandidateVols_AnEmptyListLeavesTheCandidates) {
  const std::vector<KyrDisco3DSkin*> s = {Skin(1, 0, KyrSubdPositionOut)};
  KyrListPtrDisco3DAssocSkinBoolori* empty = List(s, {});
  for (KyrListPtrDisco3DAssocSkinBoolori* list : {empty, static_cast<KyrListPtrDisco3DAssocSkinBoolori*>(nullptr)}) {
    SCOPED_TRACE(list ? "empty list" : "no list");
    KyrSubdArrayDisco3DVolP candidates;
    candidates.Add(Vol(2));
    candidates.Add(Vol(1));
    EXPECT_TRUE(U::IntersectCandidateVols(list, candidates));
    ASSERT_EQ(candidates.GetCount(), 2);
    EXPECT_EQ(candidates[0], Vol(2));
    EXPECT_EQ(candidates[1], Vol(1));
  }
  Free(empty);
}

TEST_F(KyrDisco3DUtilitiesTest, VolumesOfAListOfSkins) {
  KyrDisco3DSkin* outer = Skin(1, 0, KyrSubdPositionOut);  // outer link, orientation 1
  KyrDisco3DSkin* second = Skin(1, 1, KyrSubdPositionOut);
  KyrDisco3DSkin* loose = BareSkin(1);
  const std::vector<KyrDisco3DSkin*> s = {outer, second, loose};

  // The orientation against the outer shell: agreeing, opposite, none reaching it.
  KyrListPtrDisco3DAssocSkinBoolori* list = List(s, {{2, 1}, {0, -1}, {1, 1}});
  EXPECT_EQ(U::OrientationVsOuterShell(list, Vol(1)), -1);
  (*list)[2]->_Orientation = 1;
  EXPECT_EQ(U::OrientationVsOuterShell(list, Vol(1)), 1);
  EXPECT_EQ(U::OrientationVsOuterShell(list, Vol(2)), 2);
  (*list)[2]->_Orientation = 2;
  EXPECT_THROW(U::OrientationVsOuterShell(list, Vol(1)), KyrSubdInternalError);

  // The candidate volumes: the links' volumes and the full volume, shared by all skins.
  KyrSubdArrayDisco3DVolP candidates;
  KyrListPtrDisco3DAssocSkinBoolori* empty = List(s, {});
  EXPECT_TRUE(U::IntersectCandidateVols(empty, candidates));
  EXPECT_EQ(candidates.GetCount(), 0);
  KyrListPtrDisco3DAssocSkinBoolori* linked = List(s, {{0, 1}, {1, 1}});
  EXPECT_TRUE(U::IntersectCandidateVols(linked, candidates));
  ASSERT_EQ(candidates.GetCount(), 1);
  EXPECT_EQ(candidates[0], Vol(1));
  EXPECT_FALSE(U::IntersectCandidateVols(list, candidates)) << "the loose skin reaches none";
  EXPECT_EQ(candidates.GetCount(), 0);
  loose->_FullVol = Vol(1);
  EXPECT_TRUE(U::IntersectCandidateVols(list, candidates));

  // The common inside volume.
  KyrDisco3DSkin* in1 = BareSkin(2);
  KyrDisco3DSkin* in2 = BareSkin(2);
  in1->_InsideVol = in2->_InsideVol = Vol(1);
  const std::vector<KyrDisco3DSkin*> t = {in1, in2, outer};
  KyrListPtrDisco3DAssocSkinBoolori* insides = List(t, {{0, 1}, {1, -1}});
  EXPECT_EQ(U::GetCommonInsideVol(insides), Vol(1));
  KyrListPtrDisco3DAssocSkinBoolori* mixed = List(t, {{0, 1}, {2, 1}});
  EXPECT_EQ(U::GetCommonInsideVol(mixed), nullptr);

  // The volumes with the locations they are reached by: the outer link, lying inside.
  KyrRawCollPV* sets = U::GetCommonVolsWithSides(linked);
  ASSERT_NE(sets, nullptr);
  ASSERT_EQ(sets->Size(), 1);
  auto* set = static_cast<KyrDisco3DLocationSet*>((*sets)[1]);
  EXPECT_EQ(set->GetVol(), Vol(1));
  EXPECT_TRUE(set->Has(1));
  EXPECT_FALSE(set->Has(2));
  delete set;
  delete sets;
  KyrListPtrDisco3DAssocSkinBoolori* reachedInside = List(t, {{2, 1}, {0, 1}});
  sets = U::GetCommonVolsWithSides(reachedInside);
  ASSERT_NE(sets, nullptr);
  set = static_cast<KyrDisco3DLocationSet*>((*sets)[1]);
  EXPECT_TRUE(set->Has(1));
  EXPECT_TRUE(set->Has(2));
  delete set;
  delete sets;
  KyrListPtrDisco3DAssocSkinBoolori* apart = List({in1, loose}, {{0, 1}, {1, 1}});
  loose->_FullVol = nullptr;
  EXPECT_EQ(U::GetCommonVolsWithSides(apart), nullptr) << "the loose skin reaches no volume";
  for (auto* made : {list, empty, linked, insides, mixed, reachedInside, apart}) Free(made);
}

TEST_F(KyrDisco3DUtilitiesTest, PositionSkinVsVol_Table) {
  KyrDisco3DSkin* linked = Skin(1, 0, KyrSubdPositionOut);
  KyrDisco3DSkin* full = BareSkin(1);
  full->_FullVol = Vol(1);
  KyrDisco3DSkin* touched = BareSkin(1);
  touched->_TouchedVol = 1;
  KyrDisco3DSkin* untouched = BareSkin(1);
  untouched->_UntouchedVol = 1;
  KyrDisco3DSkin* unknown = BareSkin(1);
  KyrDisco3DSkin* inside = BareSkin(2);
  inside->_InsideVol = Vol(1);
  KyrDisco3DSkin* notInside = BareSkin(2);
  KyrDisco3DSkin* twinOfLinked = BareSkin(2);
  twinOfLinked->_BdrySkin = linked;
  struct Case {
    const char* name;
    KyrDisco3DSkin* skin;
    int skinOperand;
    int volume;
    KyrSubdPosition expected;
    int location;
  } cases[] = {
      {"linked skin bounds its volume", linked, 1, 1, KyrSubdPositionBoundary, 1},
      {"full skin of the volume", full, 1, 1, KyrSubdPositionIn, 10},
      {"full skin of another volume", full, 1, 2, KyrSubdPositionOut, 10},
      {"skin of a touched volume", touched, 1, 1, KyrSubdPositionOut, 10},
      {"skin of an untouched volume only", untouched, 1, 1, KyrSubdPositionOut, 10},
      {"skin of no known volume", unknown, 1, 1, KyrSubdPositionUnknown, 10},
      {"other operand without twin, inside", inside, 2, 1, KyrSubdPositionIn, 10},
      {"other operand without twin, elsewhere", notInside, 2, 1, KyrSubdPositionOut, 10},
      {"other operand through the twin", twinOfLinked, 2, 1, KyrSubdPositionBoundary, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int location = -5;
    EXPECT_EQ(U::PositionSkinVsVol(c.skin, c.skinOperand, Vol(c.volume), c.volume, location),
              c.expected);
    EXPECT_EQ(location, c.location);
  }
  int location = 0;
  EXPECT_THROW(U::PositionSkinVsVol(nullptr, 1, Vol(1), 1, location), KyrSubdInternalError);
  EXPECT_EQ(location, 10);
}

TEST_F(KyrDisco3DUtilitiesTest, Comparisons_ByIntersectionSkinNumberThenOrientation) {
  KyrDisco3DSkin* a = BareSkin(1);
  KyrDisco3DSkin* b = BareSkin(1);  // made later: larger number
  KyrDisco3DAssocSkinBoolori a1(a, 1), aMinus(a, -1), a2(a, 2), b1(b, 1);
  EXPECT_EQ(U::CompareAssocsBySkinNumber(&a1, &b1), -1);
  EXPECT_EQ(U::CompareAssocsBySkinNumber(&b1, &a1), 1);
  EXPECT_EQ(U::CompareAssocsBySkinNumber(&a1, &aMinus), -1);
  EXPECT_EQ(U::CompareAssocsBySkinNumber(&aMinus, &a1), 1);
  EXPECT_EQ(U::CompareAssocsBySkinNumber(&a2, &aMinus), 0);
  EXPECT_EQ(U::CompareSkinsByNumber(a, b), -1);
  EXPECT_EQ(U::CompareSkinsByNumber(b, b), 0);
  EXPECT_THROW(U::CompareAssocsBySkinNumber(&a1, nullptr), KyrSubdInternalError);
}

// ---- Faces for the journal ------------------------------------------------------------------

// The public faces of the skins' faces by their orientation against the model face: mode 0 the
// reversed ones, 1 the others, 2 both.
TEST_F(KyrDisco3DUtilitiesTest, AppendFacesOfSkins_ByOrientationAgainstTheModelFace) {
  KyrDisco3DSkin* skin = Skin(1, 0, KyrSubdPositionOut, false);
  skin->_IS->AddBoundingFace(Face(1, 1), KyrSubdBooleanTrue);
  const int8_t kept = Face(1, 1)->GetStoredOriVsClass();
  Face(1, 1)->SetOriVsClass(KyrSubdBooleanFalse);  // reversed against its model face
  KyrIOrxObject* straight = boxes_[0].faces[0]->GetInterface();
  KyrIOrxObject* reversed = boxes_[0].faces[1]->GetInterface();
  KyrSubdArrayDisco3DSkinP skins = Array({skin});
  struct Case {
    int mode;
    std::vector<KyrIOrxObject*> expected;
  } cases[] = {{0, {reversed}}, {1, {straight}}, {2, {straight, reversed}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    KyrListPtrKyrIOrxObject list;
    U::AppendFacesOfSkins(skins, list, c.mode);
    ASSERT_EQ(list.Size(), static_cast<int>(c.expected.size()));
    for (int i = 1; i <= list.Size(); ++i) EXPECT_EQ(list[i], c.expected[i - 1]);
  }
  KyrSubdArrayIntersectionSkinP none;
  KyrListPtrKyrIOrxObject list;
  U::AppendFacesOfIntersectionSkins(none, list, 2);
  EXPECT_EQ(list.Size(), 0);
  none.Add(nullptr);
  EXPECT_THROW(U::AppendFacesOfIntersectionSkins(none, list, 2), KyrSubdInternalError);
  Face(1, 1)->SetOriVsClass(static_cast<KyrSubdBoolean>(kept));
}

// ---- Shells of skins -----------------------------------------------------------------------

// Skins joined by two-skin connectors form one group, each taking its side from its neighbour:
// the same scar orientation on both skins of a connector gives opposite sides, opposite scar
// orientations the same side. A connector of three skins is not followed.
TEST_F(KyrDisco3DUtilitiesTest, GroupSkinsIntoShells_FollowsTwoSkinConnectors) {
  KyrDisco3DSkin* s0 = Skin(1, 0, KyrSubdPositionOut, false);
  KyrDisco3DSkin* s1 = Skin(1, 1, KyrSubdPositionOut, false);
  KyrDisco3DSkin* s2 = Skin(1, 2, KyrSubdPositionOut, false);
  KyrDisco3DSkin* s3 = Skin(1, 3, KyrSubdPositionOut, false);
  KyrVqShell* const left0 = Face(1, 0)->GetLeftShell();
  KyrVqShell* const left3 = Face(1, 3)->GetLeftShell();
  Face(1, 0)->SetLeftShell(boxes_[0].shells[0]);
  Face(1, 3)->SetLeftShell(nullptr);
  std::vector<std::unique_ptr<KyrDisco3DConnector>> connectors;
  auto connect = [&](std::initializer_list<std::pair<KyrDisco3DSkin*, int>> refs) {
    connectors.push_back(std::make_unique<KyrDisco3DConnector>(KyrDisco3DConnector::kRegular));
    for (auto [skin, o] : refs) {
      connectors.back()->AddSkin(skin, o);
      skin->AddConnector(connectors.back().get());
    }
  };
  connect({{s0, 1}, {s1, 1}});    // same: s1 takes the opposite side of s0
  connect({{s1, 1}, {s2, -1}});   // opposite: s2 takes s1's side
  connect({{s2, 1}, {s3, 1}, {s0, 1}});  // three skins: not followed
  const std::vector<KyrDisco3DSkin*> s = {s0, s1, s2, s3};
  KyrSubdArrayDisco3DSkinP skins = Array({s0, s1, s2, s3});
  KyrListPtrListPtrDisco3DAssocSkinBoolori* groups = U::GroupSkinsIntoShells(skins);
  EXPECT_EQ(skins.GetCount(), 0) << "consumed";
  ASSERT_EQ(groups->Size(), 2);
  EXPECT_EQ(Text((*groups)[1], s), "0:1 1:-1 2:-1");
  EXPECT_EQ(Text((*groups)[2], s), "3:-1") << "no left shell: side -1";
  for (int i = 1; i <= groups->Size(); ++i) Free((*groups)[i]);
  delete groups;
  Face(1, 0)->SetLeftShell(left0);
  Face(1, 3)->SetLeftShell(left3);
  for (KyrDisco3DSkin* skin : s)
    if (skin->_Connectors) skin->_Connectors->Reset();
}

// Two sets sharing every skin with opposite orientations: all shared skins leave both sets and
// are collected, and nothing is left for the shell.
TEST_F(KyrDisco3DUtilitiesTest, SeparateShells_SetsSharingEverySkinCancelOut) {
  KyrDisco3DSkin* s0 = BareSkin(1);
  KyrDisco3DSkin* s1 = BareSkin(1);
  KyrDisco3DSkin* meet = BareSkin(2);
  // Each shared skin meets the meeting skin alone: a connector holding two skins of a set is
  // not used.
  KyrDisco3DConnector c0(KyrDisco3DConnector::kRegular), c1(KyrDisco3DConnector::kRegular);
  for (auto [connector, skin] : {std::pair{&c0, s0}, std::pair{&c1, s1}})
    for (KyrDisco3DSkin* held : {meet, skin}) {
      connector->AddSkin(held, 1);
      held->AddConnector(connector);
    }
  const std::vector<KyrDisco3DSkin*> s = {s0, s1, meet};
  KyrListPtrDisco3DAssocSkinBoolori* a = List(s, {{0, 1}, {1, -1}});
  KyrListPtrDisco3DAssocSkinBoolori* b = List(s, {{0, -1}, {1, 1}});
  KyrSubdArrayDisco3DSkinP c = Array({meet});
  KyrSubdArrayDisco3DSkinP* removed = nullptr;
  auto* engine = reinterpret_cast<KyrDisco3DEngine*>(this);  // never asked here
  KyrListPtrDisco3DAssocSkinBoolori* result = U::SeparateShells(a, b, c, nullptr, &removed, engine);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Size(), 0);
  EXPECT_EQ(a->Size(), 0);
  EXPECT_EQ(b->Size(), 0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetCount(), 2);
  EXPECT_GE(removed->Find(s0), 0);
  EXPECT_GE(removed->Find(s1), 0);
  delete removed;
  delete result;
  delete a;
  delete b;
  for (KyrDisco3DSkin* skin : s)
    if (skin->_Connectors) skin->_Connectors->Reset();

  // The outputs must come in empty, and the engine is required.
  KyrSubdArrayDisco3DSkinP* filled = new KyrSubdArrayDisco3DSkinP(1);
  KyrListPtrDisco3DAssocSkinBoolori x, y;
  EXPECT_THROW(U::SeparateShells(&x, &y, c, nullptr, &filled, engine), KyrSubdInternalError);
  delete filled;
  EXPECT_THROW(U::SeparateShells(&x, &y, c, nullptr, nullptr, nullptr), KyrSubdInternalError);
}

// From a seed connector joining a skin of each set, the propagation moves the skins reached
// through two-skin connectors into the shell until one set is used up; the shell is the visited
// skins followed by what is left.
TEST_F(KyrDisco3DUtilitiesTest, SeparateShells_PropagatesFromTheSeedUntilOneSetIsUsedUp) {
  KyrDisco3DSkin* meet = BareSkin(2);
  KyrDisco3DSkin* a0 = BareSkin(1);
  KyrDisco3DSkin* a1 = BareSkin(1);
  KyrDisco3DSkin* b0 = BareSkin(1);
  KyrDisco3DSkin* b1 = BareSkin(1);
  std::vector<std::unique_ptr<KyrDisco3DConnector>> connectors;
  auto connect = [&](std::initializer_list<KyrDisco3DSkin*> skins) {
    connectors.push_back(std::make_unique<KyrDisco3DConnector>(KyrDisco3DConnector::kRegular));
    for (KyrDisco3DSkin* skin : skins) {
      connectors.back()->AddSkin(skin, 1);
      skin->AddConnector(connectors.back().get());
    }
  };
  connect({meet, a0, b0});  // the seed
  connect({b0, a1});
  const std::vector<KyrDisco3DSkin*> s = {meet, a0, a1, b0, b1};
  KyrListPtrDisco3DAssocSkinBoolori* a = List(s, {{1, 1}, {2, 1}});
  KyrListPtrDisco3DAssocSkinBoolori* b = List(s, {{3, -1}, {4, -1}});
  KyrSubdArrayDisco3DSkinP c = Array({meet});
  KyrListPtrDisco3DAssocSkinBoolori* second = nullptr;
  KyrListPtrDisco3DAssocSkinBoolori* result =
      U::SeparateShells(a, b, c, &second, nullptr, reinterpret_cast<KyrDisco3DEngine*>(this));
  EXPECT_EQ(second, nullptr);
  // The seed takes a0 and b0; b0, visited first, brings a1, which uses `a` up: the shell is
  // b0, then a0 and a1 still pending, then what is left of `b`.
  EXPECT_EQ(Text(result, s), "3:-1 1:1 2:1 4:-1");
  EXPECT_EQ(a->Size(), 0);
  EXPECT_EQ(b->Size(), 0);
  Free(result);
  delete a;
  delete b;
  for (KyrDisco3DSkin* skin : s)
    if (skin->_Connectors) skin->_Connectors->Reset();
}

// Two skin sets left after the propagation: the engine orients each shell with its matter
// inside (from the links here) and the one that encloses the other is the outer shell; the
// other one, reversed, is the cavity. Without a cavity output only the references that left
// the sets are deleted with it.
TEST_F(KyrDisco3DUtilitiesTest, SeparateShells_TwoShellsLeftTheEnclosingOneIsTheOuterShell) {
  struct Case {
    const char* name;
    bool cavity;  // the second set bounds a cavity of the first one's volume
    const char* outer;
    const char* second;
  } cases[] = {
      {"the second set lies apart", false, "2:-1 4:-1", "3:-1 1:-1"},
      {"the second set bounds a cavity", true, "3:1 1:1", "2:1 4:1"},
  };
  for (const Case& c : cases) {
    for (bool withSecond : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (withSecond ? "" : ", no cavity output"));
      KyrDisco3DSkin* meet = BareSkin(2);
      KyrDisco3DSkin* a0 = BareSkin(1);
      KyrDisco3DSkin* a1 = BareSkin(1);
      KyrDisco3DSkin* b0 = BareSkin(1);
      KyrDisco3DSkin* b1 = BareSkin(1);
      KyrDisco3DConnector seed(KyrDisco3DConnector::kRegular);
      for (KyrDisco3DSkin* skin : {meet, a0, b0}) {
        seed.AddSkin(skin, 1);
        skin->AddConnector(&seed);
      }
      // The first shell bounds the first volume from outside, its matter on its side.
      Vol(1)->_MaxShellIndex = 1;
      for (KyrDisco3DSkin* skin : {a0, b0}) KyrDisco3DLinkVolSkin::LinkSkinToVol(skin, Vol(1), 1, 1, 0);
      for (KyrDisco3DSkin* skin : {a1, b1}) {
        if (c.cavity) {
          KyrDisco3DLinkVolSkin::LinkSkinToVol(skin, Vol(1), 1, -1, 1);
        } else {
          KyrDisco3DLinkVolSkin::LinkSkinToVol(skin, Vol(2), -1, 1, 0);
          skin->_TouchedVol = 1;
        }
      }
      const std::vector<KyrDisco3DSkin*> s = {meet, a0, a1, b0, b1};
      KyrListPtrDisco3DAssocSkinBoolori* a = List(s, {{1, 1}, {2, 1}});
      KyrListPtrDisco3DAssocSkinBoolori* b = List(s, {{3, 1}, {4, 1}});
      KyrSubdArrayDisco3DSkinP meeting = Array({meet});
      KyrDisco3DOperatorEngine engine(nullptr, nullptr);
      KyrListPtrDisco3DAssocSkinBoolori* second = nullptr;
      KyrListPtrDisco3DAssocSkinBoolori* outer =
          U::SeparateShells(a, b, meeting, withSecond ? &second : nullptr, nullptr, &engine);
      EXPECT_EQ(Text(outer, s), c.outer);
      if (withSecond) {
        EXPECT_EQ(Text(second, s), c.second);
      }
      // The sets keep their references, which the shell made of them shares.
      EXPECT_EQ(a->Size(), 1);
      EXPECT_EQ(b->Size(), 1);
      if (withSecond) {
        Free(outer);
        Free(second);
        delete a;
        delete b;
      } else if (c.cavity) {
        // The cavity went; its references stay with the sets.
        Free(outer);
        Free(a);
        Free(b);
      } else {
        delete outer;
        Free(a);
        Free(b);
      }
      for (KyrDisco3DSkin* skin : s) {
        skin->DeleteAllLinks();
        if (skin->_Connectors) skin->_Connectors->Reset();
      }
    }
  }
}

// Whether one skin set encloses another: topology first, both ways (the sets' links to a
// volume), without asking geometry.
TEST_F(KyrDisco3DUtilitiesTest, IsEnclosing_TopologyAnswersBothWays) {
  KyrDisco3DSkin* onOuter = BareSkin(1);
  KyrDisco3DLinkVolSkin::LinkSkinToVol(onOuter, Vol(1), 1, 1, 0);
  KyrDisco3DSkin* full = BareSkin(1);
  full->MakeFullSkin(Vol(1), 1);
  KyrDisco3DSkin* lone = BareSkin(2);
  const std::vector<KyrDisco3DSkin*> s = {onOuter, full, lone};
  KyrDisco3DOperatorEngine engine(nullptr, nullptr);
  const struct {
    const char* name;
    int a, b;
    bool encloses;
  } cases[] = {
      {"the outer shell holds the full skin", 0, 1, true},
      {"the full skin is held by the outer shell", 1, 0, false},
      {"a skin out of the outer shell's volume", 2, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyrListPtrDisco3DAssocSkinBoolori* a = List(s, {{c.a, 1}});
    KyrListPtrDisco3DAssocSkinBoolori* b = List(s, {{c.b, 1}});
    EXPECT_EQ(U::IsEnclosing(a, b, &engine), c.encloses);
    Free(a);
    Free(b);
  }
  EXPECT_THROW(U::IsEnclosing(nullptr, nullptr, &engine), KyrSubdInternalError);
  onOuter->DeleteAllLinks();
}

// ---- Positioning against a shell -----------------------------------------------------------

// A skin on the first face of a box from (0, 0, 0) to (2, 2, 2) and a skin set made of the six
// faces of a second box from low to high, each box on its own brep; the face skin holds one
// closed-skin connector. Letting go undoes the connectors and the shared faces the skins were
// given, before the skins themselves go.
struct FaceSkinAndBoxSet {
  FaceSkinAndBoxSet(const KyrMathPoint& low, const KyrMathPoint& high)
      : box(first.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2))),
        other(second.MakeClosedBox(low, high)) {
    faceSkin.AddBoundingFace(box.faces[0]->GetSubdFace(), KyrSubdBooleanTrue);
    for (KyrVqFace* face : other.faces) boxSkin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    skin.AddConnector(&nothing);
    skins.Add(&skin);
  }
  ~FaceSkinAndBoxSet() {
    for (KyrDisco3DSkin* s : {&skin, &set})
      if (s->_Connectors != nullptr) s->_Connectors->Reset();
    for (KyrSubdIntersectionSkin* is : {&faceSkin, &boxSkin}) {
      for (int f = 0; f < is->GetSharedFaces().GetCount(); ++f) is->GetSharedFaces()[f]->SetShared(nullptr);
      is->GetSharedFaces().Reset();
    }
  }
  KyrGeoFactory factory;
  bool factorySet = (SetFactory(&factory), true);
  KyrTestBrep first{factory}, second{factory};
  KyrTestBrep::Solid box, other;
  KyrSubdIntersectionSkin faceSkin, boxSkin;
  KyrDisco3DSkin skin{&faceSkin, 1}, set{&boxSkin, 2};
  KyrDisco3DConnector nothing{KyrDisco3DConnector::kClosedSkin};
  KyrSubdArrayDisco3DSkinP skins;
};

// A skin on a face of the first box against the shell of the skin set made of the six faces of
// a second box: the middles of the face's edges decide (in when the second box holds the first,
// out when it lies apart); the shell lets the imported skins go afterwards.
TEST(KyrDisco3DUtilitiesPositioning, PositionSkinSetVsShell_EdgeMiddlesDecide) {
  struct Case {
    const char* name;
    KyrMathPoint low, high;
    KyrSubdPosition expected;
  } cases[] = {
      {"around", KyrMathPoint(-1, -1, -1), KyrMathPoint(3, 3, 3), KyrSubdPositionIn},
      {"apart", KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6), KyrSubdPositionOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceSkinAndBoxSet two(c.low, c.high);
    KyrSubdArrayDisco3DSkinP& skins = two.skins;
    KyrListPtrDisco3DAssocSkinBoolori list;
    KyrDisco3DAssocSkinBoolori reference(&two.set, 1);
    list.Append(&reference);
    KyrVqShell* shell = two.first.Body()->CreateShellInContainer(10);
    KyrSoftwareConfiguration configuration;
    ForgetOwedMembersMet();
    EXPECT_EQ(U::PositionSkinSetVsShell(skins, &list, shell, &configuration), c.expected);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(shell->GetComposite(), nullptr) << "the imported skins are let go";
    EXPECT_EQ(U::PositionSkinsAtSamples(skins, 3, shell), c.expected) << "sampling agrees";
    EXPECT_THROW(U::PositionSkinSetVsShell(skins, &list, nullptr, &configuration), KyrSubdInternalError);
  }
}

// The engine's geometric containment: the face skin of a first box against the shell made of
// the six faces of a second box around it or apart; the temporary shell is removed. Without
// links topology cannot tell which set encloses the other, and the same geometry decides: the
// face does not enclose the box around it, and does "enclose" a box apart (not inside it).
TEST(KyrDisco3DUtilitiesPositioning, GeomIsContainedAndIsEnclosing_GeometryDecides) {
  struct Case {
    const char* name;
    KyrMathPoint low, high;
    bool contained;
  } cases[] = {
      {"around", KyrMathPoint(-1, -1, -1), KyrMathPoint(3, 3, 3), true},
      {"apart", KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceSkinAndBoxSet two(c.low, c.high);
    KyrGeoFactory& factory = two.factory;
    KyrSubdArrayDisco3DSkinP& skins = two.skins;
    two.set.AddConnector(&two.nothing);
    KyrListPtrDisco3DAssocSkinBoolori setList, faceList;
    KyrDisco3DAssocSkinBoolori setReference(&two.set, 1), faceReference(&two.skin, 1);
    setList.Append(&setReference);
    faceList.Append(&faceReference);
    KyrSoftwareConfiguration configuration;
    KyrDisco3DOperatorEngine engine(two.first.Body(), &configuration);
    ForgetOwedMembersMet();
    const int objects = factory.Size();
    EXPECT_EQ(engine.GeomIsContained(&setList, &skins), c.contained);
    EXPECT_EQ(factory.Size(), objects) << "the temporary shell is removed";
    EXPECT_EQ(U::IsEnclosing(&faceList, &setList, &engine), !c.contained);
    EXPECT_EQ(factory.Size(), objects);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace

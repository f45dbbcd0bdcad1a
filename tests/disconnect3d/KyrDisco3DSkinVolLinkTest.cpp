// The 3D skins, volumes and links of the three-dimensional disconnection: the position a skin
// takes from its intersection skin, the links and the flags they set, the pairing links and the
// scar orientation, full skins, the location set and the dumps.

#include <gtest/gtest.h>

#include <string>

#include "KyrDisco3DConnector.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

// Holds two overlapping boxes, each on its own brep over a shared factory, and three intersection
// skins. The 3D skins and volumes are locals of the test bodies, so they are gone when TearDown
// runs; is1_ to is3_ are members and must outlive the skins built on them.
class KyrDisco3DSkinVolLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    other_ = brep2_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    volume1_ = box_.volumes[0]->GetSubdVolume();
    volume2_ = other_.volumes[0]->GetSubdVolume();
    // Comes last so that a test starts from a count of zero, whatever building the boxes did. The
    // tests compare Count() with absolute values such as 1 or 2.
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    // The faces belong to the boxes and still refer to the skin through SetShared. They are
    // cleared before the array is reset, since afterwards the loop could no longer reach them.
    for (KyrSubdIntersectionSkin* skin : {&is1_, &is2_, &is3_}) {
      for (int f = 0; f < skin->GetSharedFaces().GetCount(); ++f)
        skin->GetSharedFaces()[f]->SetShared(nullptr);
      skin->GetSharedFaces().Reset();
      skin->ResetContainer();
    }
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Declared before the two breps because their initializers take it by reference. Members are
  // destroyed in reverse order, so the breps also go while the factory still exists.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep brep2_{factory_};
  KyrTestBrep::Solid box_;
  KyrTestBrep::Solid other_;
  KyrSubdVolume* volume1_ = nullptr;
  KyrSubdVolume* volume2_ = nullptr;
  KyrSubdIntersectionSkin is1_, is2_, is3_;
};

// ---- Construction -------------------------------------------------------------------------

struct PositionCase {
  const char* name;
  // The position written on the intersection skin before the 3D skin is constructed from it; the
  // constructor may override it.
  KyrSubdPosition recorded;
  bool container;
  int faceLink;  // 0 none, 1 confused face, 2 flattened face, 3 two faces with a confused one
  KyrSubdPosition expected;
};

TEST_F(KyrDisco3DSkinVolLinkTest, Construction_PositionFromTheIntersectionSkin) {
  const PositionCase cases[] = {
      {"in without container is out", KyrSubdPositionIn, false, 0, KyrSubdPositionOut},
      {"in with container stays in", KyrSubdPositionIn, true, 0, KyrSubdPositionIn},
      {"out stays out", KyrSubdPositionOut, false, 0, KyrSubdPositionOut},
      {"one face with shared face is boundary", KyrSubdPositionOut, false, 1,
       KyrSubdPositionBoundary},
      {"one face with flat counterpart is boundary", KyrSubdPositionIn, false, 2,
       KyrSubdPositionBoundary},
      {"two faces keep their position", KyrSubdPositionOut, false, 3, KyrSubdPositionOut},
  };
  // These faces are shared by all the rows of the table, so whatever a row sets on them lasts
  // until it is overwritten.
  KyrSubdBoundingFace* face0 = box_.faces[0]->GetSubdFace();
  KyrSubdBoundingFace* face1 = box_.faces[1]->GetSubdFace();
  KyrSubdBoundingFace* partner = other_.faces[0]->GetSubdFace();
  ASSERT_TRUE(face0 && face1 && partner && volume1_);
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdIntersectionSkin skin;
    skin.SetPosition(c.recorded);
    if (c.container) skin.SetContainer(volume1_);
    // Both links are written for each row, null included. Otherwise the confused face of row 4
    // would still be there in row 5, and its boundary result would no longer show that a flattened
    // face alone is enough.
    face0->SetConfusedFace(c.faceLink == 1 || c.faceLink == 3 ? partner : nullptr);
    face0->SetFlattenedFace(c.faceLink == 2 ? face1 : nullptr);
    if (c.faceLink) skin.AddBoundingFace(face0, KyrSubdBooleanTrue);
    // With a second face the confused face of face0 no longer counts: the row with faceLink 3
    // stays out, while the row with faceLink 1 and the same recorded position becomes boundary.
    if (c.faceLink == 3) skin.AddBoundingFace(face1, KyrSubdBooleanTrue);
    KyrDisco3DSkin disco(&skin, 1);
    EXPECT_EQ(disco._Position, c.expected);
    // An unlinked skin starts at 2, the same value as a skin linked with both orientations, so
    // this field alone does not tell whether there are links.
    EXPECT_EQ(disco._LinksOrientation, 2);
    EXPECT_EQ(disco._Shared, -1);
    EXPECT_EQ(disco._ScarOrientation, 0);
    // This skin is local to the loop and unknown to TearDown, so the faces must drop their
    // reference to it here, before it is destroyed at the end of the round.
    for (int f = 0; f < skin.GetSharedFaces().GetCount(); ++f)
      skin.GetSharedFaces()[f]->SetShared(nullptr);
    skin.GetSharedFaces().Reset();
    skin.ResetContainer();
  }
  face0->SetConfusedFace(nullptr);
  face0->SetFlattenedFace(nullptr);
  EXPECT_THROW(KyrDisco3DSkin(nullptr, 1), KyrSubdInternalError);
}

TEST_F(KyrDisco3DSkinVolLinkTest, SetSkinActionVsOtherOperand_StoresActionsRefusesPositions) {
  is1_.SetPosition(KyrSubdPositionOut);
  KyrDisco3DSkin skin(&is1_, 1);
  // The action is stored on the intersection skin, both as its action and as the one to propagate.
  // The recorded position stays out, so position and action can be read independently.
  skin.SetSkinActionVsOtherOperand(KyrSubdPositionRemove);
  EXPECT_EQ(is1_.GetAction(), KyrSubdPositionRemove);
  EXPECT_EQ(is1_.GetPropagPosiVs3DDisco(), KyrSubdPositionRemove);
  EXPECT_EQ(is1_.GetPosition(), KyrSubdPositionOut);
  EXPECT_EQ(skin.GetAction(), KyrSubdPositionRemove);

  // The error text goes to the standard output object, so it is redirected to a string before the
  // refused call, then copied before the redirection ends.
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_THROW(skin.SetSkinActionVsOtherOperand(KyrSubdPositionBoundary), KyrSubdInternalError);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(text,
            "ERROR : expecting an ACTION in KyrDisco3DSkin::SetSkinActionVsOtherOperand\n"
            "        but received a POSITION : KyrSubdPositionBoundary\n");
  // A refused position leaves the action stored by the earlier call in place.
  EXPECT_EQ(is1_.GetAction(), KyrSubdPositionRemove);
}

// ---- Links --------------------------------------------------------------------------------

TEST_F(KyrDisco3DSkinVolLinkTest, Links_TwoLinksMakeASharedSkinAThirdIsRefused) {
  // v1 and v3 wrap the same engine volume but are different objects. The skin is linked to v1, yet
  // HasLinkToVol(&v3) is false below: the search goes by the KyrDisco3DVol, not by the engine
  // volume.
  KyrDisco3DVol v1(volume1_, 1), v2(volume2_, 2), v3(volume1_, 1);
  // Set before any link is made, because linking copies the state of the volume into the skin: v1,
  // not touched, gives _UntouchedVol 1, and v2 gives _TouchedVol 1.
  v2._Touched = 1;
  KyrDisco3DSkin skin(&is1_, 1);
  KyrDisco3DLinkVolSkin* outer =
      KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, &v1, 1, KyrDisco3DLinkVolSkin::kOuter, 0);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(skin._LinksOrientation, 1);
  EXPECT_EQ(skin._UntouchedVol, 1);
  EXPECT_EQ(skin._TouchedVol, -1);
  EXPECT_EQ(skin._VolOuter, 1);
  EXPECT_EQ(skin._Shared, -1);
  EXPECT_FALSE(skin.HasTwoLinks());

  KyrDisco3DLinkVolSkin* inner =
      KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, &v2, -1, KyrDisco3DLinkVolSkin::kInner, 2);
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(skin.HasTwoLinks());
  EXPECT_EQ(skin._Shared, 1);
  EXPECT_EQ(skin._MatterBothSides, 1);
  // The links have orientations 1 and -1, so the value goes from 1 after the first link to 2 for
  // both sides.
  EXPECT_EQ(skin._LinksOrientation, 2);
  EXPECT_EQ(skin._TouchedVol, 1);
  // The volume keeps the highest shell index it was linked with: the inner link has index 2, while
  // the outer link of v1 has index 0.
  EXPECT_EQ(v2._MaxShellIndex, 2);
  EXPECT_EQ(v1._MaxShellIndex, 0);

  // Queries over the two links.
  EXPECT_EQ(skin.GetFirstLink(), outer);
  KyrDisco3DVol *first = nullptr, *second = nullptr;
  skin.GetLinkedVols(first, second);
  EXPECT_EQ(first, &v1);
  EXPECT_EQ(second, &v2);
  EXPECT_EQ(skin.FindPositiveLink(), outer);
  EXPECT_EQ(skin.FindNegativeLink(), inner);
  EXPECT_EQ(skin.FindLinkByLocation(KyrDisco3DLinkVolSkin::kInner), inner);
  EXPECT_EQ(skin.FindLinkByVol(&v2), inner);
  EXPECT_FALSE(skin.HasLinkToVol(&v3));

  EXPECT_THROW(
      KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, &v3, 1, KyrDisco3DLinkVolSkin::kOuter, 0),
      KyrSubdInternalError);
  // Null, not an empty list: the third link is refused before the volume is given a list.
  EXPECT_EQ(v3._Links, nullptr);

  // Disconnect cells of the links.
  auto* cellA = reinterpret_cast<KyrDisconnectCell*>(&first);
  auto* cellB = reinterpret_cast<KyrDisconnectCell*>(&second);
  // The cells are compared as addresses and never dereferenced; they really point at two local
  // variables, which makes them distinct.
  outer->_DisconnectCell = cellA;
  inner->_DisconnectCell = cellA;
  EXPECT_TRUE(skin.HasLinkWithCell(cellA));
  EXPECT_TRUE(v2.HasLinkWithCell(cellA));
  // The result is the number of links changed. Both links held cellA, hence 2.
  EXPECT_EQ(skin.ReplaceLinkCell(cellA, cellB), 2);
  EXPECT_FALSE(skin.HasLinkWithCell(cellA));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(skin.HasLinkWithCell(nullptr));
  // A null cell gives false instead of an exception, and raises the null count by one; the
  // ordinary searches before it left the count at zero.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);

  // A deleted link leaves both lists.
  KyrDisco3DLinkVolSkin::DeleteLink(outer);
  // DeleteLink also clears the caller's pointer. The list of v1 remains, with size 0, so code
  // testing for links has to look at the size as well as at null.
  EXPECT_EQ(outer, nullptr);
  EXPECT_EQ(v1._Links->Size(), 0);
  EXPECT_EQ(skin._Links->Size(), 1);
  EXPECT_EQ(skin.GetFirstLink(), inner);
}

TEST_F(KyrDisco3DSkinVolLinkTest, Links_BadArgumentsAreRefusedBeforeAnyChange) {
  KyrDisco3DVol v1(volume1_, 1), empty(nullptr, 1);
  KyrDisco3DSkin skin(&is1_, 1);
  struct Case {
    const char* name;
    KyrDisco3DVol* volume;
    int orientation;
    uint16_t location;
    int16_t index;
  } cases[] = {
      {"orientation 2", &v1, 2, KyrDisco3DLinkVolSkin::kOuter, 0},
      {"outer shell of index 2", &v1, 1, KyrDisco3DLinkVolSkin::kOuter, 2},
      {"inner shell of index 0", &v1, 1, KyrDisco3DLinkVolSkin::kInner, 0},
      {"unknown location", &v1, 1, 3, 1},
      {"volume without engine volume", &empty, 1, KyrDisco3DLinkVolSkin::kOuter, 0},
  };
  // Skin and v1 serve several rows, so a link left behind by a refused call would show at once.
  // Both sides are checked because a link is entered in the list of the skin and in that of the
  // volume.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(
        KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, c.volume, c.orientation, c.location, c.index),
        KyrSubdInternalError);
    EXPECT_EQ(skin.GetFirstLink(), nullptr);
    EXPECT_EQ(c.volume->_Links, nullptr);
  }
  // A null skin is treated differently from the bad arguments above: no exception, a null result
  // and one null count. The total of 1 also shows that the five refusals counted nothing.
  EXPECT_EQ(KyrDisco3DLinkVolSkin::LinkSkinToVol(nullptr, &v1, 1, 1, 0), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrDisco3DSkinVolLinkTest, Destructors_TakeTheLinksOutOfTheOtherSide) {
  KyrDisco3DVol v1(volume1_, 1);
  {
    KyrDisco3DSkin skin(&is1_, 1);
    KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, &v1, 1, KyrDisco3DLinkVolSkin::kOuter, 0);
    ASSERT_EQ(v1._Links->Size(), 1);
  }
  EXPECT_EQ(v1._Links->Size(), 0);

  KyrDisco3DSkin skin(&is2_, 1);
  {
    // Here the volume dies first, the reverse of the block above. Whichever side goes first must
    // take its links out of the other's list, or the survivor would keep pointers to deleted
    // links.
    KyrDisco3DVol v2(volume2_, 2);
    KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, &v2, -1, KyrDisco3DLinkVolSkin::kInner, 1);
  }
  EXPECT_EQ(skin.GetFirstLink(), nullptr);
}

// ---- Pairing, scar orientation, full skins -------------------------------------------------

TEST_F(KyrDisco3DSkinVolLinkTest, Twin_OrientationAndLinkOfTheOtherSide) {
  KyrDisco3DVol v2(volume2_, 2);
  KyrDisco3DSkin skin(&is1_, 1), twin(&is2_, 2);
  KyrDisco3DLinkVolSkin* plus =
      KyrDisco3DLinkVolSkin::LinkSkinToVol(&twin, &v2, 1, KyrDisco3DLinkVolSkin::kOuter, 0);
  EXPECT_EQ(skin.GetLinkOfOtherSide(1), nullptr);  // no twin yet
  skin._BdrySkin = &twin;
  EXPECT_THROW(skin.GetOrientationVsTwin(), KyrSubdInternalError);  // no scar edges
  auto* edge = reinterpret_cast<KyrVqEdge*>(&v2);
  skin._ScarEdge = twin._ScarEdge = edge;
  const struct {
    int mine, theirs, asked;
    int product;
    KyrDisco3DLinkVolSkin* link;
  } cases[] = {{1, 1, 1, 1, plus}, {1, -1, -1, -1, plus}, {-1, -1, -1, 1, nullptr},
               {-1, 1, 1, -1, nullptr}};
  // The asked side is multiplied by the orientation against the twin to get the side on the twin,
  // which has a link on side 1 only. Row 2: 1 * -1 = -1, asked -1, gives 1 and finds plus. Row 4:
  // -1 * 1 = -1, asked 1, gives -1 and finds nothing.
  for (const auto& c : cases) {
    skin._ScarOrientation = c.mine;
    twin._ScarOrientation = c.theirs;
    EXPECT_EQ(skin.GetOrientationVsTwin(), c.product);
    EXPECT_EQ(skin.GetLinkOfOtherSide(c.asked), c.link);
  }
  twin._ScarOrientation = 2;
  EXPECT_THROW(skin.GetLinkOfOtherSide(1), KyrSubdInternalError);
}

TEST_F(KyrDisco3DSkinVolLinkTest, SetScarEdge_RefusesBadOrientationAndKeepsTheFirstEdge) {
  KyrDisco3DSkin skin(&is1_, 1);
  auto* edgeA = reinterpret_cast<KyrVqEdge*>(&is2_);
  auto* edgeB = reinterpret_cast<KyrVqEdge*>(&is3_);
  EXPECT_THROW(skin.SetScarEdge(edgeA, 2), KyrSubdInternalError);
  EXPECT_THROW(skin.SetScarEdge(edgeA, 0), KyrSubdInternalError);
  EXPECT_EQ(skin.SetScarEdge(edgeA, -1), edgeA);
  EXPECT_EQ(skin._ScarOrientation, -1);
  // The first edge wins: a second call returns the edge already held and ignores its own
  // orientation, so the skin stays at -1.
  EXPECT_EQ(skin.SetScarEdge(edgeB, 1), edgeA);
  EXPECT_EQ(skin._ScarOrientation, -1);
  // The twin looks the edge up among its intersection skin's scar: none there is an error.
  KyrDisco3DSkin other(&is2_, 1), twin(&is3_, 2);
  other._BdrySkin = &twin;
  EXPECT_THROW(other.SetScarEdge(edgeA, 1), KyrSubdInternalError);
  EXPECT_THROW(skin.SetScarEdgeFromBoundingEdge(nullptr), KyrSubdInternalError);
}

TEST_F(KyrDisco3DSkinVolLinkTest, MakeFullSkin_AndDissolveGroup) {
  KyrDisco3DVol v1(volume1_, 1);
  KyrDisco3DSkin full(&is1_, 2), linked(&is2_, 2), third(&is3_, 1);
  EXPECT_THROW(full.MakeFullSkin(&v1, 0), KyrSubdInternalError);
  // The second argument selects the flag: 1 sets _FullTouched and -1 sets _FullUntouched. It is
  // not taken from the volume, whose _Touched is not set here.
  full.MakeFullSkin(&v1, 1);
  EXPECT_EQ(full._FullTouched, 1);
  EXPECT_EQ(full._FullUntouched, -1);
  EXPECT_EQ(full._MatterBothSides, 1);
  EXPECT_EQ(full._FullVol, &v1);
  full.MakeFullSkin(&v1, -1);
  EXPECT_EQ(full._FullUntouched, 1);
  ASSERT_NE(v1._FullSkins, nullptr);
  EXPECT_EQ(v1._FullSkins->GetCount(), 1);  // no duplicate
  KyrDisco3DLinkVolSkin::LinkSkinToVol(&linked, &v1, 1, KyrDisco3DLinkVolSkin::kOuter, 0);
  // A skin already linked to the volume bounds it and is refused as a full skin of it.
  EXPECT_THROW(linked.MakeFullSkin(&v1, 1), KyrSubdInternalError);

  // A group: full -flat-> linked -twin-> third -twin-> linked; every skin is reached once.
  auto* edge = reinterpret_cast<KyrVqEdge*>(&v1);
  full._FlatSkinSameOp = &linked;
  linked._BdrySkin = &third;
  third._BdrySkin = &linked;
  for (KyrDisco3DSkin* s : {&full, &linked, &third}) {
    s->_ScarEdge = edge;
    s->_ScarOrientation = 1;
  }
  // Started from full, which reaches third only through linked. The twin pointers form a cycle, so
  // the walk has to recognise skins it has already met.
  full.DissolveGroup();
  for (KyrDisco3DSkin* s : {&full, &linked, &third}) {
    EXPECT_EQ(s->_FlatSkinSameOp, nullptr);
    EXPECT_EQ(s->_BdrySkin, nullptr);
    EXPECT_EQ(s->_ScarEdge, nullptr);
    EXPECT_EQ(s->_ScarOrientation, 0);
  }
}

TEST_F(KyrDisco3DSkinVolLinkTest, ConnectorsAndSkinArrays_HoldNoDuplicates) {
  KyrDisco3DVol v1(volume1_, 1);
  KyrDisco3DSkin skin(&is1_, 1), other(&is2_, 2);
  KyrDisco3DConnector::ResetConnectorNumbers();
  KyrDisco3DConnector a(KyrDisco3DConnector::kRegular), b(KyrDisco3DConnector::kFreeEdge);
  skin.AddConnector(&a);
  skin.AddConnector(&b);
  skin.AddConnector(&a);
  skin.AddRelatedSkin(&other);
  skin.AddRelatedSkin(&other);
  v1.AddInsideSkin(&other);
  v1.AddInsideSkin(&other);
  EXPECT_EQ(skin._Connectors->GetCount(), 2);
  EXPECT_EQ(skin._RelatedSkins->GetCount(), 1);
  EXPECT_EQ(v1._InsideSkins->GetCount(), 1);
  a._Visited = b._Visited = true;
  skin.ResetConnectorMarks();
  EXPECT_FALSE(a._Visited);
  EXPECT_FALSE(b._Visited);
  skin.AddConnector(nullptr);
  v1.AddFullSkin(nullptr);
  // One count for each of the two null calls; adding duplicates counts nothing. A null skin does
  // not even create the _FullSkins array.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(v1._FullSkins, nullptr);

  auto* cell = reinterpret_cast<KyrDisconnectCell*>(&a);
  EXPECT_EQ(v1.GetNbDisconnectCells(), 0);
  // Removing a cell before one was added has no effect, as the count of 1 after the next call
  // shows.
  v1.RemoveDisconnectCell(cell);
  v1.AddDisconnectCell(cell);
  EXPECT_EQ(v1.GetNbDisconnectCells(), 1);
  v1.RemoveDisconnectCell(cell);
  EXPECT_EQ(v1.GetNbDisconnectCells(), 0);
}

// ---- Location set -------------------------------------------------------------------------

TEST(KyrDisco3DLocationSet, ValuesBitsAndErrors) {
  struct Case {
    int made;
    bool inner, outer, inside;
  } cases[] = {{-1, true, false, false}, {1, false, true, false}, {2, false, false, true},
               {0, false, false, false}, {7, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    // The constructor accepts values that are no location, such as 0 and 7, and makes an empty
    // set, whereas Add and Has throw for them, as with 0 and 3 below.
    KyrDisco3DLocationSet set(nullptr, c.made);
    EXPECT_EQ(set.Has(-1), c.inner);
    EXPECT_EQ(set.Has(1), c.outer);
    EXPECT_EQ(set.Has(2), c.inside);
  }
  KyrDisco3DLocationSet set(nullptr, 1);
  set.Add(2);
  set.Add(-1);
  EXPECT_TRUE(set.Has(-1) && set.Has(1) && set.Has(2));
  set.Clear();
  EXPECT_FALSE(set.Has(-1) || set.Has(1) || set.Has(2));
  EXPECT_THROW(set.Add(0), KyrSubdInternalError);
  EXPECT_THROW(set.Has(3), KyrSubdInternalError);
}

// ---- Dumps --------------------------------------------------------------------------------

TEST_F(KyrDisco3DSkinVolLinkTest, Dump_OfABoundarySkinAndItsLinks) {
  KyrDisco3DVol v1(volume1_, 1);
  is1_.SetPosition(KyrSubdPositionOut);
  KyrDisco3DSkin skin(&is1_, 1), twin(&is2_, 2);
  // Set after construction, since the constructor gives out for a skin without faces. The dump
  // shows both: "(out)" comes from the intersection skin and "boundary" from this field.
  skin._Position = KyrSubdPositionBoundary;
  KyrDisco3DLinkVolSkin::LinkSkinToVol(&skin, &v1, -1, KyrDisco3DLinkVolSkin::kOuter, 0);
  // The numbers and the tag are read at run time, so the expected texts do not depend on how many
  // skins or volumes were made before.
  const std::string n1 = std::to_string(is1_.GetNumber());
  const std::string n2 = std::to_string(is2_.GetNumber());
  const std::string vol = std::to_string(static_cast<unsigned>(box_.volumes[0]->GetTag()));
  KyrOrxOutput out;
  skin.Dump(out);
  EXPECT_EQ(out.GetText(), "IS_" + n1 + "(out) [ op_1 ; boundary_volOuter ; untouchedVol ; bdryIS : "
                               "IS_unidentified ] - Links :  { Link outer : [ V_" + vol +
                               " ; (-)IS_" + n1 + " ] DiscoCell ? NO } ");
  out.ClearText();
  // The pairing is set in one direction only, so the dump of the twin still says unidentified for
  // its boundary skin, while the last dump of skin names the twin.
  skin._BdrySkin = &twin;
  twin._FlatSkinSameOp = &skin;
  twin._Shell = 1;
  twin._Position = KyrSubdPositionBoundary;
  twin.Dump(out);
  EXPECT_EQ(out.GetText(), "IS_" + n2 + "(?) [ op_2 ; boundary_surf ; shell ; bdryIS : IS_unidentified"
                               " ; flatSkinSameOp : IS_" + n1 + " ] - Links : ");
  out.ClearText();
  skin.Dump(out);
  EXPECT_NE(out.GetText().find("bdryIS : IS_" + n2 + " ]"), std::string::npos);
  EXPECT_STREQ(KyrDisco3DSkin::PositionName(11), "???");
  EXPECT_STREQ(KyrDisco3DSkin::ShortPositionName(2), "?");
}

}  // namespace

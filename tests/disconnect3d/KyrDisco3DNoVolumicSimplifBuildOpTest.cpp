// The no-volumic simplification build operator of the 3D disconnection: the cells kept by the
// links of their skins (skins selected) or by their membership (all skins integrated) for each
// boolean operation, the boundary pair rule of both ways, and runs of a box with a shell-only
// operand around it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DLinkVolSkin.h"
#include "KyrDisco3DNoVolumicSimplifBuildOp.h"
#include "KyrDisco3DOperandsFixture.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVolume.h"

namespace {

class KyrDisco3DNoVolumicSimplifBuildOpTest : public KyrDisco3DOperandsFixture {};

const KyrSubdOperation kOperations[] = {KyrSubdOperationIntersection, KyrSubdOperationUnion,
                                        KyrSubdOperationDifference, KyrSubdOperationDelta};

// A box [0,2] of operand 1 and a shell-only operand 2: one closed free shell [-1,3] around the
// box. Skins selected, the outer skin removed by the classification: only the box's skin is
// declared and its matter cell, seen by its own volume only, is kept but by the delta. All
// skins integrated: the matter cell (membership 1) is kept by the union, the difference and the
// delta; no cell lies in both operands, so the intersection makes nothing and answers no list.
TEST_F(KyrDisco3DNoVolumicSimplifBuildOpTest, Run_ABoxAndAShellOnlyOperandAroundIt) {
  struct Case {
    bool allSkins;
    const char* expected;  // result volumes for intersection, union, difference, delta
  } cases[] = {{false, "1110"}, {true, "0111"}};
  for (const Case& c : cases) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(std::string(c.allSkins ? "all skins, " : "skins selected, ") +
                   "operation " + std::to_string(k));
      KyrSubdMultiVolume first, second;
      KyrSubdIntersectionSkin* box = BoxSkin(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
      KyrSubdIntersectionSkin* around = BoxSkin(KyrMathPoint(-1, -1, -1), KyrMathPoint(3, 3, 3));
      box->SetAction(KyrSubdPositionKeep);
      around->SetAction(KyrSubdPositionRemove);
      Volume(first)->AddOuterShell(Shell({{box, 1}}), 1);
      second.AddShell(Shell({{around, 1}}));
      KyrDisco3DNoVolumicSimplifBuildOp* op = KyrCreateDisco3DNoVolumicSimplifBuildOp(
          configuration_, &factory_, &first, &second, kOperations[k]);
      op->_IntegrateAllSkins = c.allSkins;
      op->SetResultBody(brep_.Body());
      InSession([&] { op->Run(); });
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(op->_EngineSkins.GetCount(), c.allSkins ? 2 : 1);
      EXPECT_EQ(op->_PreliminaryAddVolumicDiscoCells, c.allSkins ? 1 : 0);
      const int made = c.expected[k] - '0';
      KyrListPtrKyrCell* cells = op->GetResultCells();
      if (made == 0) {
        EXPECT_EQ(cells, nullptr) << "no result volume: no list";
      } else {
        ASSERT_NE(cells, nullptr);
        ASSERT_EQ(cells->Size(), made);
        ASSERT_EQ(op->_ResultVols->GetCount(), made);
        KyrVqVolume* model = (*op->_ResultVols)[0]->GetVqVolume();
        EXPECT_EQ((*cells)[1], static_cast<KyrCell*>(model->GetInterface()));
        EXPECT_EQ(model->GetDomains()->Size(), 1);
      }
      delete cells;
      delete op;
    }
  }
}

// The skins-selected verdict on hand-made compositions: every reference counted by the operand
// of its skin and the sides on which the skin sees its operand's volume (l1 on the side the
// composition shows, l2 across), and by the shared-face side value of that side.
TEST_F(KyrDisco3DNoVolumicSimplifBuildOpTest, KeepComposition_ByOperationLinksAndSideValues) {
  KyrSubdVolume v1, v2;
  KyrDisco3DVol vol1(&v1, 1), vol2(&v2, 2);
  struct Ref {
    int operand;
    char sides;  // '1' l1 only, '2' l2 only, 'b' both, '0' neither
    int side = 2;  // shared-face side value of the shown side, 2 for none
  };
  struct Case {
    const char* name;
    std::vector<Ref> refs;
    const char* expected;  // intersection, union, difference, delta: k kept, d dropped, e error
  } cases[] = {
      {"no reference", {}, "kdkd"},
      {"every skin seen across", {{1, '2'}, {2, '2'}}, "dddd"},
      {"operand-1 skin seen inside", {{1, '1'}}, "kkkd"},
      {"one operand-1 skin across", {{1, '1'}, {1, '2'}}, "dkdd"},
      {"operand-2 skin seen inside", {{1, '1'}, {2, '1'}}, "kkdd"},
      {"operand-2 skin inside, side value 0", {{1, '1'}, {2, '1', 0}}, "kkkd"},
      {"operand-2 skin inside, side value -1", {{1, '1'}, {2, '1', -1}}, "kkkd"},
      {"operand-2 skin seen on both sides", {{1, '1'}, {2, 'b'}}, "kkdk"},
      {"A1 and B2", {{1, '1'}, {2, '2'}}, "dkkk"},
      {"B1 and A2", {{1, '2'}, {2, '1'}}, "dkdk"},
      {"B1, A2 and B2", {{1, '2'}, {2, '1'}, {2, '2'}}, "dkdd"},
      {"operand-1 skin seen on both sides", {{1, 'b'}}, "kkkk"},
      {"operand-1 skin without link", {{1, '0'}}, "eeee"},
      {"operand-2 skin without link", {{2, '0'}}, "eeee"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<KyrDisco3DSkin>> skins;
    KyrDisco3DCellCompo compo;
    for (const Ref& r : c.refs) {
      KyrSubdIntersectionSkin* is = Skin();
      if (r.side != 2) is->SetPositionPair(static_cast<KyrSubdPosition>(r.side), KyrSubdPositionIn, nullptr, nullptr);
      skins.emplace_back(new KyrDisco3DSkin(is, r.operand));
      KyrDisco3DSkin* s = skins.back().get();
      KyrDisco3DVol* vol = r.operand == 1 ? &vol1 : &vol2;
      if (r.sides == '1' || r.sides == 'b') KyrDisco3DLinkVolSkin::LinkSkinToVol(s, vol, 1, 1, 0);
      if (r.sides == '2' || r.sides == 'b') KyrDisco3DLinkVolSkin::LinkSkinToVol(s, vol, -1, 1, 0);
      compo.AddSkin(0, s, 1);
    }
    std::string got;
    for (KyrSubdOperation operation : kOperations) {
      KyrDisco3DNoVolumicSimplifBuildOp op(configuration_, &factory_, &first_, &second_, operation);
      try {
        got += op.KeepComposition(&compo) ? 'k' : 'd';
      } catch (const KyrSubdInternalError&) {
        got += 'e';
      }
    }
    EXPECT_EQ(got, c.expected);
    for (auto& s : skins) s->DeleteAllLinks();
  }
  // The delta also reads the cavity lists, the other operations only the outer list; another
  // operation is refused; so is no composition.
  KyrDisco3DSkin seenInside(Skin(), 1), seenBoth(Skin(), 1), seenAcross(Skin(), 1);
  KyrDisco3DLinkVolSkin::LinkSkinToVol(&seenInside, &vol1, 1, 1, 0);
  KyrDisco3DLinkVolSkin::LinkSkinToVol(&seenBoth, &vol1, 1, 1, 0);
  KyrDisco3DLinkVolSkin::LinkSkinToVol(&seenBoth, &vol1, -1, 1, 0);
  KyrDisco3DLinkVolSkin::LinkSkinToVol(&seenAcross, &vol1, -1, 1, 0);
  KyrDisco3DCellCompo withCavity, acrossWithCavity;
  withCavity.AddSkin(0, &seenInside, 1);
  withCavity.AddSkin(1, &seenBoth, 1);
  acrossWithCavity.AddSkin(0, &seenAcross, 1);
  acrossWithCavity.AddSkin(1, &seenInside, 1);
  KyrDisco3DNoVolumicSimplifBuildOp delta(configuration_, &factory_, &first_, &second_,
                                          KyrSubdOperationDelta);
  EXPECT_TRUE(delta.KeepComposition(&withCavity)) << "A1 is not every reference with the cavity";
  KyrDisco3DNoVolumicSimplifBuildOp unionOp(configuration_, &factory_, &first_, &second_,
                                            KyrSubdOperationUnion);
  EXPECT_FALSE(unionOp.KeepComposition(&acrossWithCavity)) << "the cavity is not read";
  KyrDisco3DNoVolumicSimplifBuildOp other(configuration_, &factory_, &first_, &second_,
                                          KyrSubdOperationCompatible);
  EXPECT_THROW(other.KeepComposition(&withCavity), KyrSubdInternalError);
  EXPECT_THROW(delta.KeepComposition(nullptr), KyrSubdInternalError);
  for (KyrDisco3DSkin* s : {&seenInside, &seenBoth, &seenAcross}) s->DeleteAllLinks();
  EXPECT_TRUE(NoOwedMemberMet());
}

// The declared skins and the boundary pair rule of both ways.
TEST_F(KyrDisco3DNoVolumicSimplifBuildOpTest, AcceptSkinAndSplitBoundarySkins) {
  KyrDisco3DNoVolumicSimplifBuildOp op(configuration_, &factory_, &first_, &second_,
                                       KyrSubdOperationUnion);
  KyrDisco3DSkin keep(Skin(), 1), remove(Skin(), 2), unset(Skin(), 1);
  keep._IS->SetAction(KyrSubdPositionKeep);
  remove._IS->SetAction(KyrSubdPositionRemove);
  EXPECT_TRUE(op.AcceptSkin(&keep));
  EXPECT_FALSE(op.AcceptSkin(&remove));
  EXPECT_THROW(op.AcceptSkin(&unset), KyrSubdInternalError);
  EXPECT_THROW(op.AcceptSkin(nullptr), KyrSubdInternalError);
  op._IntegrateAllSkins = true;
  EXPECT_TRUE(op.AcceptSkin(&remove));
  EXPECT_TRUE(op.AcceptSkin(&unset));

  struct Case {
    const char* name;
    bool allSkins;
    KyrSubdPosition a, b;  // actions of the operand-1 skin and of its operand-2 twin
    bool aLast;            // the operand-1 skin is the last of the array
    const char* expected;  // the kept skin ("a" or "b", both for the selected way), or "error"
  } cases[] = {
      {"selected: each by its action", false, KyrSubdPositionKeep, KyrSubdPositionRemove, true, "a"},
      {"selected: both kept", false, KyrSubdPositionKeep, KyrSubdPositionKeep, false, "ab"},
      {"selected: an unset action", false, KyrSubdPositionUnset, KyrSubdPositionKeep, true, "error"},
      {"all: keep against remove", true, KyrSubdPositionRemove, KyrSubdPositionKeep, true, "b"},
      {"all: keep against remove, twin last", true, KyrSubdPositionRemove, KyrSubdPositionKeep, false, "b"},
      {"all: two keeps, operand 1 wins", true, KyrSubdPositionKeep, KyrSubdPositionKeep, false, "a"},
      {"all: unset pair, operand 1 wins", true, KyrSubdPositionUnset, KyrSubdPositionUnset, true, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    op._IntegrateAllSkins = c.allSkins;
    KyrDisco3DSkin a(Skin(), 1), b(Skin(), 2);
    a._IS->SetAction(c.a);
    b._IS->SetAction(c.b);
    a._BdrySkin = &b;
    b._BdrySkin = &a;
    KyrSubdArrayDisco3DSkinP boundary, kept, dropped;
    boundary.Add(c.aLast ? &b : &a);
    boundary.Add(c.aLast ? &a : &b);
    std::string got;
    try {
      op.SplitBoundarySkins(boundary, kept, dropped);
      if (kept.Find(&a) >= 0) got += "a";
      if (kept.Find(&b) >= 0) got += "b";
      EXPECT_EQ(kept.GetCount() + dropped.GetCount(), 2);
      EXPECT_EQ(boundary.GetCount(), 0);
    } catch (const KyrSubdInternalError&) {
      got = "error";
    }
    EXPECT_EQ(got, c.expected);
  }
  // All skins: a skin without twin is dropped when it has a flat partner (which stays for its
  // own turn), refused otherwise; a twin missing from the array is refused.
  op._IntegrateAllSkins = true;
  KyrDisco3DSkin a(Skin(), 1), flat(Skin(), 1), twin(Skin(), 2);
  a._BdrySkin = &twin;
  twin._BdrySkin = &a;
  a._FlatSkinSameOp = &flat;
  flat._FlatSkinSameOp = &a;
  KyrSubdArrayDisco3DSkinP boundary, kept, dropped;
  boundary.Add(&a);
  boundary.Add(&twin);
  boundary.Add(&flat);
  op.SplitBoundarySkins(boundary, kept, dropped);
  ASSERT_EQ(dropped.GetCount(), 2);
  EXPECT_EQ(dropped[0], &flat);
  EXPECT_EQ(kept.Find(&a), 0);
  flat._FlatSkinSameOp = nullptr;
  boundary.Add(&flat);
  EXPECT_THROW(op.SplitBoundarySkins(boundary, kept, dropped), KyrSubdInternalError);
  boundary.Reset();
  boundary.Add(&a);
  EXPECT_THROW(op.SplitBoundarySkins(boundary, kept, dropped), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The options: the shared-face mode integrates all skins; the preliminary integration follows
// the integration of all skins. The creation values; the result cells refuse a null volume.
TEST_F(KyrDisco3DNoVolumicSimplifBuildOpTest, OptionsCreationValuesAndResultCells) {
  KyrDisco3DNoVolumicSimplifBuildOp* op = KyrCreateDisco3DNoVolumicSimplifBuildOp(
      configuration_, &factory_, &first_, &second_, KyrSubdOperationDifference);
  EXPECT_EQ(op->_Operation, KyrSubdOperationDifference);
  EXPECT_EQ(op->_PreliminaryAddVolumicDiscoCells, 0);
  EXPECT_EQ(op->_KeepOtherEmptyVolumes, 1);
  EXPECT_EQ(op->_FixMissingFlattenSkins, 1);
  EXPECT_EQ(op->_RemoveInsideSkins, 1);
  EXPECT_FALSE(op->_IntegrateAllSkins);
  EXPECT_FALSE(op->_SharedFaceData);
  EXPECT_EQ(op->GetResultCells(), nullptr);
  struct Case {
    bool shared, all;
    bool allAfter;
    unsigned char preliminary;
  } cases[] = {{false, false, false, 0}, {false, true, true, 1}, {true, false, true, 1}};
  for (const Case& c : cases) {
    op->_SharedFaceData = c.shared;
    op->_IntegrateAllSkins = c.all;
    op->SetOptions();
    EXPECT_EQ(op->_IntegrateAllSkins, c.allAfter);
    EXPECT_EQ(op->_PreliminaryAddVolumicDiscoCells, c.preliminary);
  }
  op->_ResultVols = new KyrSubdArrayVolumeP(4);
  op->_ResultVols->Add(nullptr);
  EXPECT_THROW(op->GetResultCells(), KyrSubdInternalError);
  KyrSubdVolume loose;  // no model volume
  op->_ResultVols->Reset();
  op->_ResultVols->Add(&loose);
  EXPECT_THROW(op->GetResultCells(), KyrSubdInternalError);
  EXPECT_THROW(op->CreateCurrentResultVol(nullptr, brep_.Body(), false), KyrSubdInternalError);
  delete op;
  KyrDisco3DNoVolumicSimplifBuildOp bare(configuration_, &factory_, &first_, nullptr,
                                         KyrSubdOperationUnion);
  EXPECT_THROW(bare.PrepareOperands(), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

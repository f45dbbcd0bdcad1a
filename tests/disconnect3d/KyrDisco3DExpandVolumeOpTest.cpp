// The expand-volume operator of the 3D disconnection: its examination of the trimming
// container, the skins it declares and the bookkeeping of removed, kept and outside skins, the
// boundary pair rule, and runs in which a box grows up to a skin around it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DExpandVolumeOp.h"
#include "KyrDisco3DOperandsFixture.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrDisco3DVol.h"
#include "KyrExtTopExpandVolumeToSkins.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVolume.h"

namespace {

class KyrDisco3DExpandVolumeOpTest : public KyrDisco3DOperandsFixture {
 protected:
  KyrDisco3DExpandVolumeOp* Create() {
    return KyrCreateDisco3DExpandVolumeOp(configuration_, &factory_, &first_, &second_);
  }
  // The intersection skins of the 3D skins of `skins` (null array: "none").
  static std::vector<KyrSubdIntersectionSkin*> IS(const KyrSubdArrayDisco3DSkinP* skins) {
    std::vector<KyrSubdIntersectionSkin*> out;
    for (int i = 0; skins && i < skins->GetCount(); ++i) out.push_back((*skins)[i]->_IS);
    return out;
  }
  static int Count(void* list) {
    auto* faces = static_cast<KyrListPtrKyrIOrxObject*>(list);
    const int n = faces->Size();
    delete faces;
    return n;
  }
};

using Skins = std::vector<KyrSubdIntersectionSkin*>;

// A box (operand 1) inside a closed skin of operand 2 lying out of it: the exterior cell has one
// cavity, bounded by the outer skin, which becomes the one result volume, between the skin and
// the box. The outer skin is kept; the box's skin bounds no result volume and is removed, its
// intersection skin marked out. The removed geometry is the box's six faces, the kept one the
// outer skin's six.
TEST_F(KyrDisco3DExpandVolumeOpTest, Run_TheBoxGrowsUpToTheSkinAroundIt) {
  KyrSubdIntersectionSkin* box = BoxSkin(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrSubdIntersectionSkin* around = BoxSkin(KyrMathPoint(-1, -1, -1), KyrMathPoint(3, 3, 3));
  KyrSubdVolume* boxVolume = Volume(first_);
  boxVolume->AddOuterShell(Shell({{box, 1}}), 1);
  second_.AddShell(Shell({{around, 1}}));
  KyrDisco3DExpandVolumeOp* op = Create();
  EXPECT_EQ(Err(), "") << "volumes only: nothing to say";
  op->SetResultBody(brep_.Body());
  InSession([&] { op->Run(); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->_NbOutSkins, 1);
  EXPECT_EQ(op->_KeepUntouchedFreeShells, 0) << "the box has active contents";
  EXPECT_EQ(IS(op->_RemovedSkins), Skins{box});
  EXPECT_EQ(IS(op->_KeptSkins), Skins{around});
  EXPECT_EQ(IS(op->_OutSkins), Skins{});
  EXPECT_EQ(box->GetPosition(), KyrSubdPositionOut);
  EXPECT_EQ(box->GetPropagPosiVs3DDisco(), KyrSubdPositionOut);
  KyrSubdArrayVolumeP results;
  results.Add(boxVolume);  // emptied first
  op->GetResultVolumes(results, true);
  ASSERT_EQ(results.GetCount(), 1);
  ASSERT_NE(results[0]->GetVqVolume(), nullptr);
  EXPECT_EQ(results[0]->GetVqVolume()->GetDomains()->Size(), 1) << "one outer shell, no cavity";
  op->GetResultVolumes(results, false);
  EXPECT_EQ(results.GetCount(), 2) << "appended";
  EXPECT_EQ(Count(op->GetRemovedGeometry()), 6);
  KyrListPtrKyrIOrxObject* kept = op->GetKeptGeometry();
  EXPECT_EQ(kept->Size(), 6);
  delete kept;
  delete op;
}

// The disconnection step of the expansion of volumes to skins on the same operands: the
// result volume in the result body and in the run's array (emptied first), each face of the
// box reported deleted and each face of the outer skin kept, one item each; the intersection
// skins to remove are taken from the run.
TEST_F(KyrDisco3DExpandVolumeOpTest, ExpansionDisconnectStepJournalsRemovedAndKeptFaces) {
  KyrSubdIntersectionSkin* box = BoxSkin(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrSubdIntersectionSkin* around = BoxSkin(KyrMathPoint(-1, -1, -1), KyrMathPoint(3, 3, 3));
  KyrSubdIntersectionSkin* apart = BoxSkin(KyrMathPoint(6, 6, 6), KyrMathPoint(7, 7, 7));
  KyrSubdVolume* boxVolume = Volume(first_);
  boxVolume->AddOuterShell(Shell({{box, 1}}), 1);
  second_.AddShell(Shell({{around, 1}}));
  KyrTopData data(configuration_);
  KyrExtTopExpandVolumeToSkins expansion(&factory_, data, nullptr, nullptr);
  KyrOrxJournalList journal(configuration_);
  auto* removed = new KyrSubdArrayIntersectionSkinP(2);
  removed->Add(apart);
  KyrSubdArrayVolumeP results(2);
  results.Add(boxVolume);
  InSession([&] {
    expansion.Disconnect(&first_, &second_, brep_.Body(), removed, &journal, results);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(removed, nullptr) << "taken by the operator";
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_NE(results[0], boxVolume);
  std::map<int, int> items;
  for (KyrOrxJournal* item = journal.Next(); item; item = journal.Next(item)) ++items[item->GetType()];
  EXPECT_EQ(items.size(), 2u);
  int total = 0;
  for (auto [type, count] : items) total += count;
  EXPECT_EQ(total, 6 + 6 + 6) << "the box and the refused skin deleted, the outer skin kept";
  KyrListPtrKyrIOrxObject boxFaces(6), aroundFaces(6);
  KyrDisco3DUtilities::AppendFacesOfIntersectionSkin(box, boxFaces, true, true);
  KyrDisco3DUtilities::AppendFacesOfIntersectionSkin(around, aroundFaces, true, true);
  ASSERT_EQ(boxFaces.Size(), 6);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(journal.IsDeleted(boxFaces[i]));
    EXPECT_FALSE(journal.IsDeleted(aroundFaces[i]));
  }
}

// An outer skin lying inside the trimming volume is never declared: no skin of operand 2 is
// accepted and the run stops before the engine with the internal error.
TEST_F(KyrDisco3DExpandVolumeOpTest, Run_NoOutsideSkinFailsBeforeTheEngine) {
  KyrSubdIntersectionSkin* box = BoxSkin(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrSubdIntersectionSkin* inside = Skin(KyrSubdPositionIn);
  KyrSubdVolume* boxVolume = Volume(first_);
  boxVolume->AddOuterShell(Shell({{box, 1}}), 1);
  inside->SetContainer(boxVolume);
  second_.AddShell(Shell({{inside, 1}}));
  KyrDisco3DExpandVolumeOp* op = Create();
  op->SetResultBody(brep_.Body());
  InSession([&] { EXPECT_THROW(op->Run(), KyrSubdInternalError); });
  EXPECT_EQ(op->_NbOutSkins, 0);
  EXPECT_EQ(op->_Engine, nullptr) << "the engine never ran";
  EXPECT_EQ(IS(op->_OutSkins), Skins{});
  EXPECT_EQ(IS(op->_KeptSkins), Skins{});
  EXPECT_TRUE(NoOwedMemberMet());
  delete op;
  inside->SetContainer(nullptr);
}

// The trimming container examined at creation, and the run of one without volume.
TEST_F(KyrDisco3DExpandVolumeOpTest, TrimmingContainerWithoutVolumeIsReportedAndRefused) {
  const std::string shells =
      "\nERROR : KyrDisco3DExpandVolumeOp does not support ExpandVolume on Shells.\n"
      "        Aborting.\n";
  const std::string mixed =
      "\nERROR : KyrDisco3DExpandVolumeOp does not currently support ExpandVolume on mixed bodies\n"
      "        (containing both volumes and shells).\n"
      "        The KyrTopExpandVolume operator shouldn't even have been created...\n"
      "        Aborting.\n";
  const std::string noVolume =
      "\nERROR : KyrDisco3DExpandVolumeOp currently supports ExpandVolume only on Volumes.\n"
      "        No volume found in trimming volumes.\n"
      "        Aborting.\n";
  struct Case {
    const char* name;
    int volumes, shells;
    const std::string* message;
    bool runRefused;
  } cases[] = {{"volumes only", 1, 0, nullptr, false},
               {"shells only", 0, 1, &shells, true},
               {"empty", 0, 0, &mixed, true},
               {"both", 1, 1, &mixed, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdMultiVolume trimming;
    for (int i = 0; i < c.volumes; ++i) Volume(trimming)->AddOuterShell(Shell({{Skin(), 1}}), 1);
    for (int i = 0; i < c.shells; ++i) trimming.AddShell(Shell({{Skin(), 1}}));
    KyrOrxOutput::GetErr().ClearText();
    KyrDisco3DExpandVolumeOp* op =
        KyrCreateDisco3DExpandVolumeOp(configuration_, &factory_, &trimming, &second_);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(Err(), c.message ? *c.message : "");
    EXPECT_EQ(op->_NbOutSkins, 0);
    EXPECT_EQ(op->_RemovedSkins, nullptr);
    EXPECT_EQ(op->_ISToRemove, nullptr);
    EXPECT_EQ(op->_ResultVols.GetCount(), 0);
    KyrOrxOutput::GetErr().ClearText();
    if (c.runRefused) {
      InSession([&] { EXPECT_THROW(op->PrepareOperands(), KyrSubdInternalError); });
      EXPECT_EQ(Err(), noVolume);
    } else {
      InSession([&] { EXPECT_TRUE(op->PrepareOperands()); });
      EXPECT_EQ(Err(), "");
      ASSERT_NE(op->_RemovedSkins, nullptr);
      EXPECT_EQ(op->_RemovedSkins->GetCount(), 0);
    }
    delete op;
  }
  // Missing containers are refused by the preparation.
  KyrDisco3DExpandVolumeOp bare(configuration_, &factory_, nullptr, &second_);
  EXPECT_THROW(bare.PrepareOperands(), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The creation values and SetOptions: the compatible operator's switches without its refusals,
// every collection flag on but the free shells, which the preparation sets from the activity
// of the trimming volumes.
TEST_F(KyrDisco3DExpandVolumeOpTest, OptionsAndTheFreeShellsFlag) {
  KyrDisco3DExpandVolumeOp op(configuration_, &factory_, &first_, &second_);
  EXPECT_EQ(op._FixMissingFlattenSkins, 0);
  EXPECT_EQ(op._PreliminaryAddVolumicDiscoCells, 1);
  EXPECT_EQ(op._KeepOtherEmptyVolumes, 0);
  EXPECT_EQ(op._CreateFullShells, 0);
  op._KeepUntouchedFreeShells = 7;
  InSession([&] { op.SetOptions(); });
  EXPECT_EQ(op._KeepEmptyVolumesInside, 1);
  EXPECT_EQ(op._KeepOtherEmptyVolumes, 1);
  EXPECT_EQ(op._KeepUntouchedInnerShells, 1);
  EXPECT_EQ(op._KeepUntouchedInsideShells, 1);
  EXPECT_EQ(op._KeepUntouchedFreeShells, 7) << "left to the preparation";
  EXPECT_EQ(op._FixMissingFlattenSkins, 0);
  EXPECT_EQ(op._OutOfCompatibleSession, 0);
  EXPECT_THROW(op.SetOptions(), KyrSubdInternalError) << "no session";

  // An empty trimming volume (its shell untouched): free shells are collected.
  Volume(first_)->AddOuterShell(Shell({{Skin(), 1}}, false), 1);
  InSession([&] { op.PrepareOperands(); });
  EXPECT_EQ(op._KeepUntouchedFreeShells, 1);
  KyrSubdMultiVolume withNull;
  withNull.AddVolume(nullptr);
  KyrDisco3DExpandVolumeOp nullEntry(configuration_, &factory_, &withNull, &second_);
  EXPECT_THROW(nullEntry.PrepareOperands(), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The override of the preliminary integration, which the compatible operator refuses, makes
// the expand-volume operator run without it from the run's level on; an override above the
// run's level changes nothing. Forced levels are read once per process: one child per row.
TEST_F(KyrDisco3DExpandVolumeOpTest, SetOptions_NoPreliminaryIntegrationFromTheForcedLevelOn) {
  struct Row {
    const char* name;
    int forcedLevel;
    unsigned char preliminary;
  } rows[] = {{"at the run's level", 100, 0}, {"below it", 50, 0}, {"above it", 101, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EXIT(
        {
          KyrOrxVersionningHooks::Force("Disco3D_DoNotPreliminaryAddVolumicDiscoCells",
                                        row.forcedLevel);
          configuration_->SetOrxLevel("Disco3D_Versionning_Variables", 100);
          KyrDisco3DExpandVolumeOp op(configuration_, &factory_, &first_, &second_);
          bool raised = false;
          InSession([&] {
            try {
              op.SetOptions();
            } catch (const KyrSubdInternalError&) {
              raised = true;
            }
          });
          std::exit(!raised && op._PreliminaryAddVolumicDiscoCells == row.preliminary ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// Which skins are declared and where each goes: operand-1 skins always pending removal and
// marked out (a full skin not declared); operand-2 skins only outside and without free
// boundary, counted and pending as outside skins; a position other than in and out refused.
TEST_F(KyrDisco3DExpandVolumeOpTest, AcceptSkin_ByOperandPositionAndFullVolume) {
  KyrDisco3DExpandVolumeOp op(configuration_, &factory_, &first_, &second_);
  op._RemovedSkins = new KyrSubdArrayDisco3DSkinP(8);
  op._OutSkins = new KyrSubdArrayDisco3DSkinP(8);
  KyrSubdVolume volume;
  KyrDisco3DVol vol(&volume, 1);
  struct Case {
    const char* name;
    int operand;
    KyrSubdPosition position;
    bool full;
    const char* expected;  // "true"/"false" then where the skin went: R removed, O outside, -
  } cases[] = {{"operand 1, bounding", 1, KyrSubdPositionIn, false, "true R"},
               {"operand 1, full skin", 1, KyrSubdPositionOut, true, "false R"},
               {"operand 2, out", 2, KyrSubdPositionOut, false, "true O"},
               {"operand 2, in", 2, KyrSubdPositionIn, false, "false -"},
               {"operand 2, boundary", 2, KyrSubdPositionBoundary, false, "error"}};
  int outCount = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdIntersectionSkin* is = Skin(c.position);
    KyrDisco3DSkin skin(is, c.operand);
    skin._Position = c.position;
    if (c.full) skin._FullVol = &vol;
    op._RemovedSkins->Reset();
    op._OutSkins->Reset();
    std::string got;
    try {
      got = op.AcceptSkin(&skin) ? "true " : "false ";
      got += op._RemovedSkins->Find(&skin) >= 0 ? "R" : op._OutSkins->Find(&skin) >= 0 ? "O" : "-";
    } catch (const KyrSubdInternalError&) {
      got = "error";
    }
    EXPECT_EQ(got, c.expected);
    if (c.operand == 1) {
      EXPECT_EQ(skin._Position, KyrSubdPositionOut);
      EXPECT_EQ(is->GetPosition(), KyrSubdPositionOut);
    }
    if (got == "true O") ++outCount;
    EXPECT_EQ(op._NbOutSkins, outCount);
    skin._FullVol = nullptr;
  }
  EXPECT_THROW(op.AcceptSkin(nullptr), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The boundary pair rule: every flat partner dropped, of each pair the operand-1 skin kept
// whichever of the two is met first; a skin without twin takes its flat partner's place; a
// broken group is refused. The notification dissolves the group and sorts the skins by operand.
TEST_F(KyrDisco3DExpandVolumeOpTest, SplitBoundarySkinsAndNotify) {
  KyrDisco3DExpandVolumeOp op(configuration_, &factory_, &first_, &second_);
  struct Case {
    const char* name;
    bool flat1, flat2;  // a flat partner on the operand-1 / operand-2 side
    const char* order;  // the boundary array, first to last: a, b the pair, A, B their partners
  } cases[] = {{"bare pair, operand 2 last", false, false, "ab"},
               {"bare pair, operand 1 last", false, false, "ba"},
               {"both flat partners", true, true, "BAba"},
               {"both flat partners, a partner last", true, true, "BabA"},
               {"partner without twin met last", true, false, "baA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrDisco3DSkin a(Skin(KyrSubdPositionBoundary), 1), b(Skin(KyrSubdPositionBoundary), 2);
    KyrDisco3DSkin fa(Skin(KyrSubdPositionBoundary), 1), fb(Skin(KyrSubdPositionBoundary), 2);
    a._BdrySkin = &b;
    b._BdrySkin = &a;
    if (c.flat1) {
      a._FlatSkinSameOp = &fa;
      fa._FlatSkinSameOp = &a;
    }
    if (c.flat2) {
      b._FlatSkinSameOp = &fb;
      fb._FlatSkinSameOp = &b;
    }
    KyrSubdArrayDisco3DSkinP boundary, kept, dropped;
    for (const char* k = c.order; *k; ++k)
      boundary.Add(*k == 'a' ? &a : *k == 'b' ? &b : *k == 'A' ? &fa : &fb);
    op.SplitBoundarySkins(boundary, kept, dropped);
    EXPECT_EQ(boundary.GetCount(), 0);
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(kept[0], &a);
    EXPECT_EQ(dropped.GetCount(), 1 + c.flat1 + c.flat2);
    EXPECT_GE(dropped.Find(&b), 0);
    EXPECT_EQ(dropped.Find(&fa) >= 0, c.flat1);
    EXPECT_EQ(dropped.Find(&fb) >= 0, c.flat2);
  }
  // Broken groups: a lone skin without twin nor partner, a twin missing from the array.
  KyrDisco3DSkin lone(Skin(), 1), a(Skin(), 1), b(Skin(), 2);
  KyrSubdArrayDisco3DSkinP boundary, kept, dropped;
  boundary.Add(&lone);
  EXPECT_THROW(op.SplitBoundarySkins(boundary, kept, dropped), KyrSubdInternalError);
  a._BdrySkin = &b;
  boundary.Reset();
  boundary.Add(&a);
  EXPECT_THROW(op.SplitBoundarySkins(boundary, kept, dropped), KyrSubdInternalError);

  // Notification: the group is dissolved; operand 1 pending removal, operand 2 outside (not
  // counted), another operand refused.
  op._RemovedSkins = new KyrSubdArrayDisco3DSkinP(8);
  op._OutSkins = new KyrSubdArrayDisco3DSkinP(8);
  b._BdrySkin = &a;
  op.NotifyBoundarySkin(&a, true);
  EXPECT_EQ(a._BdrySkin, nullptr);
  EXPECT_EQ(b._BdrySkin, nullptr);
  op.NotifyBoundarySkin(&b, false);
  EXPECT_EQ(op._RemovedSkins->Find(&a), 0);
  EXPECT_EQ(a._Position, KyrSubdPositionOut);
  EXPECT_EQ(op._OutSkins->Find(&b), 0);
  EXPECT_EQ(op._NbOutSkins, 0);
  KyrDisco3DSkin third(Skin(), 3);
  EXPECT_THROW(op.NotifyBoundarySkin(&third, false), KyrSubdInternalError);
  EXPECT_THROW(op.NotifyBoundarySkin(nullptr, false), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The intersection skins to remove: taken from the caller (its pointer cleared), an empty
// array released at once; they are refused to the collection and their faces are removed.
TEST_F(KyrDisco3DExpandVolumeOpTest, IntersectionSkinsToRemove) {
  KyrDisco3DExpandVolumeOp op(configuration_, &factory_, &first_, &second_);
  KyrSubdIntersectionSkin* refused = BoxSkin(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  KyrSubdIntersectionSkin* other = Skin();
  EXPECT_TRUE(op.AcceptIntersectionSkin(refused)) << "no array";
  auto* empty = new KyrSubdArrayIntersectionSkinP(2);
  op.SetIntersectionSkinsToRemove(empty);
  EXPECT_EQ(empty, nullptr);
  EXPECT_EQ(op._ISToRemove, nullptr);
  auto* skins = new KyrSubdArrayIntersectionSkinP(2);
  skins->Add(refused);
  op.SetIntersectionSkinsToRemove(skins);
  EXPECT_EQ(skins, nullptr);
  ASSERT_NE(op._ISToRemove, nullptr);
  EXPECT_FALSE(op.AcceptIntersectionSkin(refused));
  EXPECT_TRUE(op.AcceptIntersectionSkin(other));
  EXPECT_EQ(Count(op.GetRemovedGeometry()), 6) << "the faces agreeing with their model faces";
  KyrListPtrKyrIOrxObject* kept = op.GetKeptGeometry();
  EXPECT_EQ(kept->Size(), 0);
  delete kept;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

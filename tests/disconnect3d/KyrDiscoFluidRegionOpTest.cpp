// The fluid-region operator of the 3D disconnection: the cells that become result volumes by
// their membership of the operand volumes, the skins left as removed geometry, and runs on a box
// with a cavity.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BasicList.h"
#include "HashTableAssocList.h"
#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DCellCompo.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DOperandsFixture.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DVol.h"
#include "KyrDiscoFluidRegionOp.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVolume.h"

namespace {

class KyrDiscoFluidRegionOpTest : public KyrDisco3DOperandsFixture {
 protected:
  static int Count(void* list) {
    auto* faces = static_cast<KyrListPtrKyrIOrxObject*>(list);
    const int n = faces->Size();
    delete faces;
    return n;
  }
};

// A box [0,4] of operand 1 with a cavity [1,3]. The cavity, in no operand volume, is the fluid
// region; the box's matter is one too when the cells of operand 1 are kept; a box of operand 2
// apart never is, and its skin is removed geometry. A closed skin floating in the cavity (a
// free shell of operand 2) closes a second fluid region and makes a cavity of the first.
TEST_F(KyrDiscoFluidRegionOpTest, Run_TheCavityOfABoxByMembership) {
  struct Case {
    const char* name;
    bool keepFirst, secondBox, floating;
    int volumes;          // result volumes
    const char* shells;   // shells of each result volume, in order
    const char* removed;  // removed skins: o outer, c cavity, s the second box, f floating
  } cases[] = {{"cavity only", false, false, false, 1, "1", "o"},
               {"cells of operand 1 kept", true, false, false, 2, "12", ""},
               {"a box of operand 2 apart", false, true, false, 1, "1", "os"},
               {"operand 1 kept, operand 2 never", true, true, false, 2, "12", "s"},
               {"a skin floating in the cavity", false, false, true, 2, "12", "o"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdMultiVolume first, second;
    KyrSubdIntersectionSkin* outer = BoxSkin(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    KyrSubdIntersectionSkin* cavity = BoxSkin(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrSubdVolume* box = Volume(first);
    box->AddOuterShell(Shell({{outer, 1}}), 1);
    box->AddInnerShell(Shell({{cavity, -1}}), 1);
    KyrSubdIntersectionSkin* apart = nullptr;
    KyrSubdIntersectionSkin* floating = nullptr;
    if (c.secondBox) {
      apart = BoxSkin(KyrMathPoint(6, 6, 6), KyrMathPoint(7, 7, 7));
      Volume(second)->AddOuterShell(Shell({{apart, 1}}), 1);
    }
    if (c.floating) {
      floating = BoxSkin(KyrMathPoint(1.5, 1.5, 1.5), KyrMathPoint(2.5, 2.5, 2.5));
      second.AddShell(Shell({{floating, 1}}));
    }
    KyrDiscoFluidRegionOp* op = KyrCreateDiscoFluidRegionOp(configuration_, &factory_, &first, &second);
    op->_KeepFirstOperandCells = c.keepFirst;
    op->SetResultBody(brep_.Body());
    InSession([&] { op->Run(); });
    EXPECT_TRUE(NoOwedMemberMet());
    ASSERT_EQ(op->_ResultVols.GetCount(), c.volumes);
    std::string shells;
    for (int i = 0; i < op->_ResultVols.GetCount(); ++i)
      shells += std::to_string(op->_ResultVols[i]->GetVqVolume()->GetDomains()->Size());
    EXPECT_EQ(shells, c.shells);
    std::string removed;
    ASSERT_NE(op->_RemovedSkins, nullptr);
    for (int i = 0; i < op->_RemovedSkins->GetCount(); ++i) {
      KyrSubdIntersectionSkin* is = (*op->_RemovedSkins)[i]->_IS;
      removed += is == outer ? "o" : is == cavity ? "c" : is == apart ? "s" : is == floating ? "f" : "?";
    }
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(Count(op->GetRemovedGeometry()), 6 * static_cast<int>(removed.size()));
    delete op;
  }
}

// An operator that changes the engine's tables of a real run before its compositions are
// built.
class TamperingOp : public KyrDiscoFluidRegionOp {
 public:
  using KyrDiscoFluidRegionOp::KyrDiscoFluidRegionOp;
  KyrListPtrDisco3DCellCompo* BuildCellCompos(KyrDisco3DEngine* engine) override {
    if (tamper_) tamper_(engine);
    return KyrDiscoFluidRegionOp::BuildCellCompos(engine);
  }
  void CreateCurrentResultVol(KyrDisco3DCellCompo* compo, KyrVqBody* body, bool full) override {
    memberships_ += std::to_string(compo->_Appartenance);
    KyrDiscoFluidRegionOp::CreateCurrentResultVol(compo, body, full);
  }
  std::function<void(KyrDisco3DEngine*)> tamper_;
  std::string memberships_;
};

// The membership rules on the box with a cavity, its cells' records changed: a cell of both
// operands is kept only with the operand-1 cells; a cell in no volume must be an exterior cell
// and a kept cell in a volume must not be; the tables must exist; a record without volume is
// refused.
TEST_F(KyrDiscoFluidRegionOpTest, BuildCellCompos_MembershipAndExteriorCells) {
  KyrSubdVolume v2;
  KyrDisco3DVol vol2(&v2, 2), noVolume(nullptr, 1);
  auto cellsOf = [](KyrDisco3DEngine* engine, bool inVolume) {
    std::vector<KyrDisconnectCell*> cells;
    for (int i = 0; i < engine->GetNumberOfDisconnectCells(); ++i) {
      KyrDisconnectCell* cell = engine->GetDisconnectCell(i);
      if ((engine->_CellVols->LocateAssoc(cell) != nullptr) == inVolume) cells.push_back(cell);
    }
    return cells;
  };
  struct Case {
    const char* name;
    bool keepFirst;
    std::function<void(KyrDisco3DEngine*)> tamper;
    const char* expected;  // memberships of the result volumes' cells, or "error"
  } cases[] = {
      {"as it is", true, nullptr, "01"},
      {"matter in both operands", false,
       [&](KyrDisco3DEngine* e) { e->_CellVols->AddAssoc(cellsOf(e, true).at(0), &vol2); }, "0"},
      {"matter in both operands, kept", true,
       [&](KyrDisco3DEngine* e) { e->_CellVols->AddAssoc(cellsOf(e, true).at(0), &vol2); }, "03"},
      {"the cavity not exterior", false,
       [&](KyrDisco3DEngine* e) {
         for (KyrDisconnectCell* cell : cellsOf(e, false)) e->_ExteriorCells->Remove(cell);
       },
       "error"},
      {"the matter exterior, skipped", false,
       [&](KyrDisco3DEngine* e) { e->_ExteriorCells->Append(cellsOf(e, true).at(0)); }, "0"},
      {"the matter exterior, kept", true,
       [&](KyrDisco3DEngine* e) { e->_ExteriorCells->Append(cellsOf(e, true).at(0)); }, "error"},
      {"a record without volume", true,
       [&](KyrDisco3DEngine* e) { e->_CellVols->AddAssoc(cellsOf(e, true).at(0), &noVolume); },
       "error"},
      {"no volume table", true,
       [&](KyrDisco3DEngine* e) {
         e->_CellVols->RemoveAll();
         delete e->_CellVols;
         e->_CellVols = nullptr;
       },
       "error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdMultiVolume first, second;
    KyrSubdIntersectionSkin* outer = BoxSkin(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    KyrSubdIntersectionSkin* cavity = BoxSkin(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    KyrSubdVolume* box = Volume(first);
    box->AddOuterShell(Shell({{outer, 1}}), 1);
    box->AddInnerShell(Shell({{cavity, -1}}), 1);
    TamperingOp op(configuration_, &factory_, &first, &second);
    op._KeepFirstOperandCells = c.keepFirst;
    op.tamper_ = c.tamper;
    op.SetResultBody(brep_.Body());
    std::string got;
    InSession([&] {
      try {
        op.Run();
        got = op.memberships_;
        EXPECT_EQ(op._ResultVols.GetCount(), static_cast<int>(got.size()));
      } catch (const KyrSubdInternalError&) {
        got = "error";
      }
    });
    EXPECT_EQ(got, c.expected);
    if (op._Engine && op._Engine->_CellVols) {
      // The records added here are not the engine's to delete.
      for (KyrDisconnectCell* cell : cellsOf(op._Engine, true)) {
        op._Engine->_CellVols->RemoveAssoc(cell, &vol2);
        op._Engine->_CellVols->RemoveAssoc(cell, &noVolume);
      }
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// The skins of a composition's outer and cavity lists leave the removed skins, one occurrence
// each; its inside skins stay; a missing composition or array is reported, nothing removed.
TEST_F(KyrDiscoFluidRegionOpTest, ForgetCompositionSkins_OuterAndCavityListsOnly) {
  KyrDiscoFluidRegionOp op(configuration_, &factory_, &first_, &second_);
  KyrDisco3DSkin a(Skin(), 1), b(Skin(), 1), inside(Skin(), 2);
  KyrDisco3DCellCompo compo;
  compo.AddSkin(0, &a, 1);
  compo.AddSkin(1, &b, -1);
  compo.AddSkin(-1, &inside, 1);
  const long reports = KyrOrxnullHooks::Count();
  op.ForgetCompositionSkins(&compo);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 1) << "no removed skins yet";
  op._RemovedSkins = new KyrSubdArrayDisco3DSkinP(4);
  for (KyrDisco3DSkin* skin : {&a, &b, &inside, &a}) op._RemovedSkins->Add(skin);
  op.ForgetCompositionSkins(&compo);
  ASSERT_EQ(op._RemovedSkins->GetCount(), 2);
  EXPECT_EQ((*op._RemovedSkins)[0], &inside);
  EXPECT_EQ((*op._RemovedSkins)[1], &a) << "one occurrence removed";
  op.ForgetCompositionSkins(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), reports + 2);
  EXPECT_EQ(op._RemovedSkins->GetCount(), 2);

  // The options: every volume and shell collected; a null result volume refused when the made
  // ones are removed.
  op.SetOptions();
  for (unsigned char flag : {op._KeepEmptyVolumesInside, op._KeepOtherEmptyVolumes,
                             op._KeepUntouchedInnerShells, op._KeepUntouchedInsideShells,
                             op._KeepUntouchedFreeShells})
    EXPECT_EQ(flag, 1);
  EXPECT_EQ(op._FixMissingFlattenSkins, 0);
  op._ResultVols.Add(nullptr);
  EXPECT_THROW(op.RemoveCurrentResults(), KyrSubdInternalError);
  op._ResultVols.Reset();
  EXPECT_THROW(op.CreateCurrentResultVol(nullptr, brep_.Body(), false), KyrSubdInternalError);
  KyrDiscoFluidRegionOp bare(configuration_, &factory_, nullptr, &second_);
  EXPECT_THROW(bare.PrepareOperands(), KyrSubdInternalError);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

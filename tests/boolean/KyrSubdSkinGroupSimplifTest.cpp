// Simplification of a skin group's shell: the tables gathered from the scars, the operator run
// restricted to the scar edges and the combined step that collects the edges of the shell.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSimplifyOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEngineRegistry.h"
#include "KyrSubdInterSkin.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSkinGroup.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

std::vector<KyrCell*> CellsOf(const KyrCellHashTable* table) {
  std::vector<KyrCell*> cells;
  for (int i = 0; table && i < table->Size(); ++i) cells.push_back(table->Get(i));
  return cells;
}

// Two unit squares side by side on one plane, in an open shell that a kept skin's group owns.
class KyrSubdSkinGroupSimplifTest : public ::testing::Test {
 protected:
  KyrSubdSkinGroupSimplifTest() : brep_(factory_) {
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    plane_ = factory_.CreatePlane(o, u, v);
    left_ = brep_.MakeFaceOnPlane(plane_, o, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    right_ = brep_.MakeFaceOnPlane(plane_, o, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    shell_ = brep_.Body()->CreateShellInContainer(3);
    shell_->AddCellImpl(left_, 1);
    shell_->AddCellImpl(right_, 1);
    brep_.Body()->AddDomain(dynamic_cast<KyrDomain*>(shell_->GetInterface()), 3);
    shared_ = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    faces_.Insert(Itf(left_));
    faces_.Insert(Itf(right_));
    registry_.CreateTable(4);
    skin_.SetAction(KyrSubdPositionKeep);
    skin_.AddComponentShell(&component_);
    record_ = registry_.GetOrCreateInterSkin(&skin_);
    group_ = registry_.CreateSkinGroup();
    record_->SetGroup(group_);
    group_->GetInterSkins().Append(record_);
  }
  ~KyrSubdSkinGroupSimplifTest() override {
    // The twin records come from their pool: the curve frees its own.
    for (auto& curve : curves_) curve->CleanTwin(KyrSubdBooleanFalse);
    skin_.GetSharings().RemoveAllFrom(0);
    skin_.GetScar().RemoveAllFrom(0);
    configuration_->Release();
  }
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The group takes the fixture's shell as its result shell (the skin brings no face).
  void GiveShell() { group_->LinkFacesToShell(1, shell_); }

  // A scar entry of the skin on `edge`; the curve is kept by the fixture.
  KyrSubdEdgeCurve* Scar(KyrVqEdge* edge, bool toSimplify, bool added = false) {
    curves_.push_back(std::make_unique<KyrSubdEdgeCurve>());
    KyrSubdEdgeCurve* curve = curves_.back().get();
    curve->SetClass(edge);
    if (toSimplify) {
      curve->BecomeTwin(1);
      curve->SetToSimplify(KyrSubdBooleanTrue);
    }
    if (added)
      skin_.AddEdgeCurveToSimplify(curve, 1);
    else
      skin_.GetScar().Add(curve);
    group_->AddScarEdgeCount(1);
    return curve;
  }

  // Runs `work` in a session carrying `configuration` and working in `body` (the fixture's
  // when null), as the boolean's session works in its result.
  void InSession(KyrSoftwareConfiguration* configuration, const std::function<void()>& work,
                 KyrVqBody* body = nullptr) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = body ? body : brep_.Body();
      work();
    });
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_;
  KyrPlane* plane_;
  KyrVqFace *left_, *right_;
  KyrVqShell* shell_;
  KyrVqEdge* shared_;
  KyrCellHashTable faces_;
  // Below the levels whose merges need the geometric simplifier of merged groups.
  KyrSoftwareConfiguration* configuration_ =
      new KyrSoftwareConfiguration(KyrOrxVersionLevel_Boolean_SimplifyFrozen);
  KyrSubdComponentShell component_;
  KyrSubdIntersectionSkin skin_;
  std::vector<std::unique_ptr<KyrSubdEdgeCurve>> curves_;
  KyrSubdTrimGarbage registry_;
  KyrSubdInterSkin* record_;
  KyrSubdSkinGroup* group_;
};

// ---- The tables gathered from the scars ------------------------------------------------

// Free scar edges: neither the edge nor a vertex frozen; simplification edges: the curves the
// engine marks; the skin's added curves count as scars.
TEST_F(KyrSubdSkinGroupSimplifTest, Tables_FreeAndMarkedEdgesOfScarsAndAddedCurves) {
  KyrVqEdge* frozenEdge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* frozenVertexEdge = brep_.Edge(KyrMathPoint(2, 0, 0), KyrMathPoint(2, 1, 0));
  KyrVqEdge* plain = brep_.Edge(KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 0));
  KyrVqEdge* added = brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(0, 1, 0));
  frozenEdge->SetStateBits(KyrOrxObject::kFrozen1);
  KyrVqVertex* frozenVertex = brep_.Vertex(KyrMathPoint(2, 0, 0));
  frozenVertex->SetStateBits(KyrOrxObject::kFrozen2);
  Scar(shared_, true);
  Scar(frozenEdge, true);
  Scar(frozenVertexEdge, false);
  Scar(plain, false);
  Scar(added, true, true);

  group_->BuildSimplificationTables();
  EXPECT_EQ(CellsOf(group_->GetFreeScarEdges()),
            (std::vector<KyrCell*>{Itf(shared_), Itf(plain), Itf(added)}));
  EXPECT_EQ(CellsOf(group_->GetSimplificationEdges()),
            (std::vector<KyrCell*>{Itf(shared_), Itf(frozenEdge), Itf(added)}));
  // The tables are made once.
  EXPECT_THROW(group_->BuildSimplificationTables(), KyrSubdInternalError);
  frozenEdge->ClearStateBits(KyrOrxObject::kFrozen1);
  frozenVertex->ClearStateBits(KyrOrxObject::kFrozen2);
}

// Impossible scars: a null entry, a curve without model edge; a group without inter-skin
// makes no table.
TEST_F(KyrSubdSkinGroupSimplifTest, Tables_RefuseNullOrUnclassedScarsAndSkipEmptyGroups) {
  KyrSubdSkinGroup* empty = registry_.CreateSkinGroup();
  empty->BuildSimplificationTables();
  EXPECT_EQ(empty->GetFreeScarEdges(), nullptr);
  EXPECT_EQ(empty->GetSimplificationEdges(), nullptr);

  skin_.GetScar().Add(nullptr);
  EXPECT_THROW(group_->BuildSimplificationTables(), KyrSubdInternalError);
  skin_.GetScar().RemoveAllFrom(0);
  delete group_->GetFreeScarEdges();
  group_->GetFreeScarEdges() = nullptr;
  delete group_->GetSimplificationEdges();
  group_->GetSimplificationEdges() = nullptr;
  Scar(nullptr, true);
  EXPECT_THROW(group_->BuildSimplificationTables(), KyrSubdInternalError);
}

// A group whose scars are all frozen has no free scar edge: the merged curves are left alone
// (nothing reaches the curve calculation), shell or not.
TEST_F(KyrSubdSkinGroupSimplifTest, MergedCurves_NothingWithoutShellOrFreeScarEdges) {
  shared_->SetStateBits(KyrOrxObject::kFrozen1);
  Scar(shared_, true);
  group_->BuildSimplificationTables();
  EXPECT_EQ(group_->GetFreeScarEdges()->Size(), 0);
  InSession(configuration_, [&] { group_->SimplifyMergedCurves(); });  // no shell yet
  GiveShell();
  InSession(configuration_, [&] { group_->SimplifyMergedCurves(); });
  shared_->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_EQ(shell_->GetNbCellUses(), 2);
}

// With a shell and a free scar edge, the edge's curve is simplified: the new curve is computed
// and the edge lies on it.
TEST_F(KyrSubdSkinGroupSimplifTest, MergedCurves_FreeScarEdgeGetsItsSimplifiedCurve) {
  Scar(shared_, false);
  group_->BuildSimplificationTables();
  GiveShell();
  KyrEdgeCurve* before = shared_->GetCurve();
  EXPECT_EQ(OwedMemberMetBy([&] {
              InSession(configuration_, [&] { group_->SimplifyMergedCurves(); });
            }),
            "");
  EXPECT_NE(shared_->GetCurve(), before);
  EXPECT_NE(shared_->GetCurve(), nullptr);
}

// ---- The operator on the simplification edges ----------------------------------------

// The operator merges the two squares across the marked scar edge, journalling the
// absorption; without marked edges it is not run. The attribute transfer is reset after.
TEST_F(KyrSubdSkinGroupSimplifTest, RunOperator_MergesAcrossMarkedEdgesOnlyAndResetsTransfer) {
  GiveShell();
  KyrOrxJournalList journal(configuration_);
  group_->BuildSimplificationTables();  // no scar: an empty table
  InSession(configuration_, [&] {
    group_->RunSimplifyOperator(&factory_, configuration_, &journal, brep_.BodyItf(), 0, nullptr);
  });
  EXPECT_EQ(shell_->GetNbCellUses(), 2);
  EXPECT_EQ(journal.GetNumberOfChildren(), 0);

  group_->GetSimplificationEdges()->Insert(Itf(shared_));
  // What the boolean reported before the run stays in front of what the run reports (the
  // operator empties its own journal before it runs, never the boolean's).
  KyrListPtrKyrIOrxObject none;
  KyrOrxJournal* earlier = journal.ReportDeletion(none);
  KyrOrxAttrId id;
  InSession(configuration_, [&] {
    group_->RunSimplifyOperator(&factory_, configuration_, &journal, brep_.BodyItf(), 7, &id);
  });
  ASSERT_EQ(shell_->GetNbCellUses(), 1);
  EXPECT_EQ(shell_->GetCellImpl(1)->CastToFace()->GetSurface(), plane_);
  EXPECT_GT(journal.GetNumberOfChildren(), 1);
  EXPECT_EQ(journal.Next(), earlier);
  unsigned char on = 1;
  int key = -1;
  const KyrOrxAttrId* transferred = &id;
  KyrSimplifyOperator::GetAttributeKeyToTransfert(on, key, transferred);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(transferred, nullptr);
}

// A group without shell does nothing, even with marked edges.
TEST_F(KyrSubdSkinGroupSimplifTest, RunOperator_NothingWithoutShell) {
  Scar(shared_, true);
  group_->BuildSimplificationTables();
  KyrOrxJournalList journal(configuration_);
  InSession(configuration_, [&] {
    group_->RunSimplifyOperator(&factory_, configuration_, &journal, brep_.BodyItf(), 0, nullptr);
  });
  EXPECT_EQ(shell_->GetNbCellUses(), 2);
}

// ---- The combined step -----------------------------------------------------------------

// Which edges of the shell the step hands to the operator: a frozen shared edge is kept from
// the frozen level on, not below; faces outside the table give nothing; with the skip flag
// set and the operator flag clear nothing changes.
TEST_F(KyrSubdSkinGroupSimplifTest, SimplifyShell_FrozenEdgeFromItsLevelAndFlags) {
  const int kFrozen = KyrOrxVersionLevel_Boolean_SimplifyFrozen;
  struct Row {
    const char* name;
    int level;
    bool frozen;
    bool faces;
    unsigned char run;
    int expectedFaces;
  };
  const Row rows[] = {
      {"free edge merges", kFrozen, false, true, 1, 1},
      {"frozen edge merges from its level", kFrozen, true, true, 1, 1},
      {"frozen edge stays below its level", kFrozen - 1, true, true, 1, 2},
      {"free edge merges below that level", kFrozen - 1, false, true, 1, 1},
      {"faces outside the table", kFrozen, false, false, 1, 2},
      {"collect only", kFrozen, false, true, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    // A fresh pair of squares for each row: the merge changes the body.
    KyrTestBrep brep(factory);
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory.CreatePlane(o, u, v);
    KyrVqFace* left = brep.MakeFaceOnPlane(plane, o, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* right = brep.MakeFaceOnPlane(plane, o, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(left, 1);
    shell->AddCellImpl(right, 1);
    brep.Body()->AddDomain(dynamic_cast<KyrDomain*>(shell->GetInterface()), 3);
    KyrVqEdge* shared = brep.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
    // Held, so that its mark can be taken back even when the simplification merged it away.
    shared->AddRef();
    if (row.frozen) shared->SetStateBits(KyrOrxObject::kFrozen1);
    KyrCellHashTable faces;
    if (row.faces) {
      faces.Insert(Itf(left));
      faces.Insert(Itf(right));
    }
    KyrSubdSkinGroup* group = registry_.CreateSkinGroup();
    group->LinkFacesToShell(1, shell);
    auto* configuration = new KyrSoftwareConfiguration(row.level);
    KyrOrxJournalList journal(configuration);
    EXPECT_EQ(OwedMemberMetBy([&] {
                InSession(configuration, [&] {
                  group->SimplifyShell(&faces, &factory, configuration, &journal, brep.BodyItf(),
                                       row.run, 1, nullptr);
                }, brep.Body());
              }),
              "");
    EXPECT_EQ(shell->GetNbCellUses(), row.expectedFaces);
    if (row.expectedFaces == 2) {
      EXPECT_EQ(journal.GetNumberOfChildren(), 0);
    }
    shared->ClearStateBits(KyrOrxObject::kFrozen1);
    shared->Release();
    configuration->Release();
  }
}

// The merged curves of the collected edges are simplified unless skipped; the required
// arguments and the session are checked first, and a group without shell does nothing.
TEST_F(KyrSubdSkinGroupSimplifTest, SimplifyShell_MergedCurvesAndRequiredArguments) {
  KyrOrxJournalList journal(configuration_);
  InSession(configuration_, [&] {
    group_->SimplifyShell(&faces_, &factory_, configuration_, &journal, brep_.BodyItf(), 1, 0,
                          nullptr);  // no shell yet
  });
  GiveShell();
  InSession(configuration_, [&] {
    EXPECT_THROW(group_->SimplifyShell(&faces_, nullptr, configuration_, &journal,
                                       brep_.BodyItf(), 1, 0, nullptr),
                 KyrSubdInternalError);
    EXPECT_THROW(group_->SimplifyShell(&faces_, &factory_, nullptr, &journal, brep_.BodyItf(),
                                       1, 0, nullptr),
                 KyrSubdInternalError);
    EXPECT_THROW(group_->SimplifyShell(&faces_, &factory_, configuration_, &journal, nullptr, 1,
                                       0, nullptr),
                 KyrSubdInternalError);
  });
  EXPECT_THROW(group_->SimplifyShell(&faces_, &factory_, configuration_, &journal,
                                     brep_.BodyItf(), 1, 0, nullptr),
               KyrSubdInternalError);  // outside any session
  EXPECT_EQ(OwedMemberMetBy([&] {
              InSession(configuration_, [&] {
                group_->SimplifyShell(&faces_, &factory_, configuration_, &journal,
                                      brep_.BodyItf(), 0, 0, nullptr);
              });
            }),
            "");  // the new curve is computed, then given to the edge

}

}  // namespace

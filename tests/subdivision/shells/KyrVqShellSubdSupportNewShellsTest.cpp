// New shells after the disconnection of a shell (one per component skin, with the tables of the
// edges that bound them) and the composite shell of a shell, on the closed box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayArrayArrayVqEdgePPP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdSupportFixture.h"

namespace {

using KyrTestModel::CodeOf;
using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

class KyrVqShellSubdSupportNewShellsTest : public KyrVqShellSubdSupportFixture {
 protected:
  // The faces `from` to `to` of the box join `skin`.
  void Fill(KyrSubdIntersectionSkin& skin, int from, int to) {
    for (int i = from; i <= to; ++i) skin.AddBoundingFace(Face(i), T);
  }
  // A component of the shell's composite on `skin`.
  void Share(KyrSubdIntersectionSkin& skin) {
    auto* component = new KyrSubdComponentShell();
    skin.AddComponentShell(component);
    shell_->CreateEmptyComposite()->AppendComponent(component, T);
  }
  // Runs `work` in a boolean session whose working body is the box's.
  template <class Work>
  void InSession(Work&& work) {
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      work();
    });
  }
};

TEST_F(KyrVqShellSubdSupportNewShellsTest, CreateEmptyComposite_BindsOneEmptyComposite) {
  KyrSubdCompositeShell* composite = shell_->CreateEmptyComposite();
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(shell_->GetComposite(), composite);
  EXPECT_EQ(composite->GetShell(), shell_);
  EXPECT_EQ(composite->GetDisconnectionState(), -1);
  EXPECT_EQ(composite->GetEmptyMark(), 1);
  EXPECT_EQ(composite->GetImportedSkins(), KyrSubdBooleanFalse);
  EXPECT_EQ(composite->GetNbComponentShells(), 0);
  EXPECT_EQ(shell_->CreateEmptyComposite(), composite) << "the existing one is answered";
}

// The propagation that builds the components runs through: the composite is bound with the
// one skin that the six faces make, and the session opened for the call is closed again. An
// empty composite is rebuilt the same way; a built one is refused.
TEST_F(KyrVqShellSubdSupportNewShellsTest, CreateComposite_BindsThenPropagatesOrRefusesABuiltOne) {
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  auto expectOneSkin = [&] {
    KyrSubdCompositeShell* built = shell_->GetComposite();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetShell(), shell_);
    ASSERT_EQ(built->GetNbComponentShells(), 1);
    KyrSubdIntersectionSkin* skin = built->GetComponents()[0]->GetSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetSharedFaces().GetCount(), 6);
  };
  ForgetOwedMembersMet();
  EXPECT_EQ(CodeOf([&] { shell_->CreateComposite(); }), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
  expectOneSkin();
  shell_->GetComposite()->SetEmptyMark(1);
  EXPECT_EQ(CodeOf([&] { shell_->CreateComposite(); }), 0) << "an empty one is rebuilt";
  EXPECT_TRUE(NoOwedMemberMet());
  expectOneSkin();

  ForgetOwedMembersMet();
  KyrSubdCompositeShell* composite = shell_->GetComposite();
  composite->SetEmptyMark(-1);
  EXPECT_EQ(SubdCodeOf([&] { shell_->CreateComposite(); }), 0x2000du);
  EXPECT_EQ(KyrNotYetBuiltHooks::Count(), 0);
  EXPECT_EQ(shell_->GetComposite(), composite);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
}

// A free shell of the body holding the six faces stands for a shell not yet in the body.
TEST_F(KyrVqShellSubdSupportNewShellsTest, CreateOneShellPerIS_ByNumberOfComponents) {
  shell_ = brep_.Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : box_.faces) shell_->AddFace(face, T);
  EXPECT_EQ(SubdCodeOf([&] { InSession([&] { shell_->CreateOneShellPerIS(); }); }), 0x2000du)
      << "no composite";
  shell_->CreateEmptyComposite();
  const int before = brep_.Body()->GetDomains()->Size();
  InSession([&] { shell_->CreateOneShellPerIS(); });
  EXPECT_EQ(brep_.Body()->GetDomains()->Size(), before) << "no component: nothing";

  Fill(a_, 0, 2);
  Fill(b_, 3, 5);
  Share(a_);
  InSession([&] { shell_->CreateOneShellPerIS(); });
  EXPECT_EQ(brep_.Body()->GetDomains()->Size(), before + 1) << "one: this shell joins the body";
  EXPECT_EQ(shell_->GetNbFaces(), 6);
}

// Skins that hold no face here (moving the faces of a skin into a shell of the body waits for
// the upward links of skin faces): two components give two new shells of the body.
TEST_F(KyrVqShellSubdSupportNewShellsTest, CreateOneShellPerIS_TwoComponentsMakeTwoShells) {
  shell_ = brep_.Body()->CreateShellInContainer(3);
  Share(a_);
  Share(b_);
  const int before = brep_.Body()->GetDomains()->Size();
  InSession([&] { shell_->CreateOneShellPerIS(); });
  const KyrVqLocatedDomains* domains = brep_.Body()->GetDomains();
  ASSERT_EQ(domains->Size(), before + 2);
  EXPECT_NE((*domains)[before], shell_);
  EXPECT_NE(dynamic_cast<KyrVqShell*>((*domains)[before + 1]), nullptr);
}

// The scar of skin A (faces 0 to 2): the edge between faces 0 (z = 0) and 4 (x = 0) seen from
// face 0, with no twin, and the edge between faces 0 and 2 (y = 0) by both its curves, twins of
// each other inside the skin.
class KyrVqShellSubdSupportTablesTest : public KyrVqShellSubdSupportNewShellsTest {
 protected:
  void SetUp() override {
    KyrVqShellSubdSupportNewShellsTest::SetUp();
    zy_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
    zx_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 2, 0));
    ASSERT_NE(zy_, nullptr);
    ASSERT_NE(zx_, nullptr);
    for (int i = 0; i < 6; ++i) Face(i)->SetShared(i < 3 ? &a_ : &b_);
    Share(a_);
    Share(b_);
    KyrSubdEdgeCurve* lone = CurveOf(zx_, 0);
    ASSERT_NE(lone, nullptr);
    lone->BecomeTwin(1);
    a_.GetScar().Add(lone);
    KyrSubdEdgeCurve* inside = CurveOf(zy_, 0);
    KyrSubdEdgeCurve* other = CurveOf(zy_, 2);
    ASSERT_NE(inside, nullptr);
    ASSERT_NE(other, nullptr);
    inside->BecomeTwin(1);
    other->BecomeTwin(-1);
    inside->LinkTwin(other);
    a_.GetScar().Add(inside);
    a_.GetScar().Add(other);
  }
  // Runs `work` in a session. The skins hold no face of their own (the faces only name them):
  // moving the faces of a skin into a shell of the body waits for the upward links of skin
  // faces.
  template <class Work>
  void Run(Work&& work) {
    InSession(work);
  }
  // Two groups of the first list, both holding `edge`; the second list has two null groups.
  void InBothGroups(KyrVqEdge* edge) {
    wireA_.Add(edge);
    wireB_.Add(edge);
    groups_.Add(&wireA_);
    groups_.Add(&wireB_);
    secondGroups_.Add(nullptr);
    secondGroups_.Add(nullptr);
  }
  void TearDown() override {
    for (int i = 0; i < tables_.GetCount(); ++i) {
      KyrSubdArrayArrayVqEdgePP* table = tables_[i];
      for (int j = 0; j < table->GetCount(); ++j) delete (*table)[j];
      delete table;
    }
    for (int i = 0; i < bounding_.GetCount(); ++i) delete bounding_[i];
    a_.GetScar().Reset();
    for (int i = 0; i < 6; ++i) Face(i)->SetShared(nullptr);
    KyrVqShellSubdSupportNewShellsTest::TearDown();
  }

  KyrVqEdge* zy_ = nullptr;
  KyrVqEdge* zx_ = nullptr;
  KyrSubdArrayVqEdgeP wireA_{4};
  KyrSubdArrayVqEdgeP wireB_{4};
  KyrSubdArrayArrayVqEdgePP groups_;
  KyrSubdArrayArrayVqEdgePP secondGroups_;
  KyrSubdArrayVqShellP shells_;
  KyrSubdArrayArrayArrayVqEdgePPP tables_;
  KyrSubdArrayArrayVqEdgePP bounding_;
};

TEST_F(KyrVqShellSubdSupportTablesTest, CreateNewShells_FilesUnderTheFirstGroupOnly) {
  InBothGroups(zx_);
  b_.SetHasFreeEdges(T);
  Run([&] { shell_->CreateNewShells(&groups_, &secondGroups_, &shells_, &tables_); });
  ASSERT_EQ(shells_.GetCount(), 2);
  EXPECT_NE(shells_[0], shells_[1]);
  ASSERT_EQ(tables_.GetCount(), 2);
  KyrSubdArrayArrayVqEdgePP& a = *tables_[0];
  ASSERT_EQ(a.GetCount(), 3) << "one slot per group and the boundary slot";
  ASSERT_NE(a[0], nullptr);
  EXPECT_EQ(a[0]->GetCount(), 1) << "the edge with its twin in the skin is skipped";
  EXPECT_EQ((*a[0])[0], zx_);
  EXPECT_EQ(a[1], nullptr) << "the second group holding it gets nothing";
  EXPECT_EQ(a[2], nullptr) << "no free edges: no boundary slot";
  KyrSubdArrayArrayVqEdgePP& b = *tables_[1];
  EXPECT_EQ(b[0], nullptr);
  EXPECT_EQ(b[1], nullptr);
  ASSERT_NE(b[2], nullptr) << "free edges: the boundary slot is made";
  EXPECT_EQ(b[2]->GetCount(), 0) << "the skin has no face of its own here";
}

TEST_F(KyrVqShellSubdSupportTablesTest, BoundingEdgesVariant_FilesUnderEveryGroupAndListsInside) {
  InBothGroups(zx_);
  Run([&] {
    shell_->CreateNewShellsAndFillBoundingEdgesTable(&groups_, &secondGroups_, &shells_, &tables_,
                                                     &bounding_);
  });
  ASSERT_EQ(tables_.GetCount(), 2);
  KyrSubdArrayArrayVqEdgePP& a = *tables_[0];
  ASSERT_NE(a[0], nullptr);
  ASSERT_NE(a[1], nullptr);
  EXPECT_EQ((*a[0])[0], zx_);
  EXPECT_EQ((*a[1])[0], zx_);
  ASSERT_EQ(bounding_.GetCount(), 2) << "one list per component";
  ASSERT_EQ(bounding_[0]->GetCount(), 1) << "two curves of one model edge listed once";
  EXPECT_EQ((*bounding_[0])[0], zy_);
  EXPECT_EQ(bounding_[1]->GetCount(), 0);
}

TEST_F(KyrVqShellSubdSupportTablesTest, CreateNewShells_SecondGroupsAndMissingEdges) {
  KyrSubdArrayVqEdgeP empty(4);
  groups_.Add(&empty);
  groups_.Add(&empty);
  secondGroups_.Add(nullptr);
  secondGroups_.Add(&wireB_);
  wireB_.Add(zx_);
  Run([&] { shell_->CreateNewShells(&groups_, &secondGroups_, &shells_, &tables_); });
  KyrSubdArrayArrayVqEdgePP& a = *tables_[0];
  EXPECT_EQ(a[0], nullptr);
  ASSERT_NE(a[1], nullptr) << "filed under its index in the second list";
  EXPECT_EQ((*a[1])[0], zx_);

  wireB_.Reset();
  KyrSubdArrayVqShellP shells;
  KyrSubdArrayArrayArrayVqEdgePPP tables;
  EXPECT_EQ(
      SubdCodeOf([&] {
        InSession([&] { shell_->CreateNewShells(&groups_, &secondGroups_, &shells, &tables); });
      }),
      0x2000du)
      << "an edge in no group";
  for (int i = 0; i < tables.GetCount(); ++i) tables_.Add(tables[i]);
  EXPECT_EQ(SubdCodeOf([&] { shell_->CreateNewShells(nullptr, &secondGroups_, &shells, &tables); }),
            0x2000du);
}

TEST_F(KyrVqShellSubdSupportNewShellsTest, Destroy_DissolvesAndDeletesTheComposite) {
  shell_->CreateEmptyComposite();
  KyrSubdArrayOccurenceP unused;
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters*) { shell_->Destroy(unused); });
  EXPECT_EQ(shell_->GetComposite(), nullptr);
  KyrSubdSession::Run(T, 1, [&](KyrSubdParameters*) { shell_->Destroy(unused); });
  EXPECT_EQ(SubdCodeOf([&] { shell_->Create3DGraphObjects(nullptr, nullptr); }), 0x2000cu);
}

}  // namespace

// The composite made by the call is handed back; a composite that stood empty (mark 1) is filled
// again in place and null is answered.
TEST_F(KyrVqShellSubdSupportNewShellsTest, CreateComposite_AnswersOnlyANewComposite) {
  KyrSubdCompositeShell* made = nullptr;
  ASSERT_EQ(CodeOf([&] { made = shell_->CreateComposite(); }), 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made, shell_->GetComposite());
  made->SetEmptyMark(1);
  KyrSubdCompositeShell* again = made;
  ASSERT_EQ(CodeOf([&] { again = shell_->CreateComposite(); }), 0);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(shell_->GetComposite(), made);
  EXPECT_EQ(made->GetNbComponentShells(), 1);
}

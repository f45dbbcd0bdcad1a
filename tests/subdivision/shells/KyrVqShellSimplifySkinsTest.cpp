// The merging of a shell's skins across their scars, on the closed box: a scar edge whose model
// edge bounds two faces of this shell rebuilds the composite shell and frees both uses of the
// edge from their twin records; a scar edge that bounds no face changes nothing.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrVqBody.h"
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
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdSupportFixture.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

class KyrVqShellSimplifySkinsTest : public KyrVqShellSubdSupportFixture {
 protected:
  // The shell's composite built from its faces: one component on one skin of the six faces.
  KyrSubdIntersectionSkin* OneSkin() {
    shell_->CreateComposite();
    KyrSubdCompositeShell* composite = shell_->GetComposite();
    EXPECT_NE(composite, nullptr);
    if (!composite || composite->GetNbComponentShells() != 1) return nullptr;
    KyrSubdIntersectionSkin* skin = composite->GetComponents()[0]->GetSkin();
    EXPECT_EQ(skin->GetSharedFaces().GetCount(), 6);
    return skin;
  }
  void Simplify() {
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      shell_->SimplifyIS();
    });
  }
};

TEST_F(KyrVqShellSimplifySkinsTest, WithoutComposite_IsRefused) {
  EXPECT_EQ(SubdCodeOf([&] { Simplify(); }), 0x2000du);
}

// A scar use of an edge that bounds no face is passed over: the same composite, the same scar.
TEST_F(KyrVqShellSimplifySkinsTest, ScarEdgeBoundingNoFace_ChangesNothing) {
  KyrSubdIntersectionSkin* skin = OneSkin();
  ASSERT_NE(skin, nullptr);
  KyrSubdCompositeShell* composite = shell_->GetComposite();
  KyrSubdEdgeCurve* free = brep_.MakeWire()->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(free, nullptr);
  free->BecomeTwin(1);
  skin->SetScarEdgeCurve(free, 1);
  Simplify();
  EXPECT_EQ(shell_->GetComposite(), composite);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  EXPECT_EQ(composite->GetComponents()[0]->GetSkin(), skin);
  ASSERT_EQ(skin->GetScar().GetCount(), 1);
  EXPECT_EQ(skin->GetScar()[0], free);
  EXPECT_NE(free->GetTwinData(), nullptr);
  skin->TakeOffScars();
  free->CleanTwin(KyrSubdBooleanFalse);
}

// Both faces along the edge are this shell's and lie on either side of it: no face turns over,
// both uses lose their twin records, and the composite is built again from the shell's faces.
TEST_F(KyrVqShellSimplifySkinsTest, ScarEdgeBetweenTwoFacesOfTheShell_RebuildsTheComposite) {
  KyrSubdIntersectionSkin* skin = OneSkin();
  ASSERT_NE(skin, nullptr);
  KyrSubdEdgeCurve* scar = KyrTestBrep::Loops(box_.faces[0])[0]->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(scar, nullptr);
  KyrSubdArrayEdgeCurveP uses;
  scar->GetVqEdge()->RetrieveFaceBoundaries(&uses);
  ASSERT_EQ(uses.GetCount(), 2);
  scar->BecomeTwin(1);
  skin->SetScarEdgeCurve(scar, 1);
  KyrSubdBoolean before[6];
  for (int i = 0; i < 6; ++i) before[i] = Face(i)->GetOriVsShell(shell_);

  Simplify();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(uses[i]->GetTwinData(), nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Face(i)->GetOriVsShell(shell_), before[i]) << i;
  KyrSubdCompositeShell* rebuilt = shell_->GetComposite();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->GetShell(), shell_);
  ASSERT_EQ(rebuilt->GetNbComponentShells(), 1);
  KyrSubdIntersectionSkin* again = rebuilt->GetComponents()[0]->GetSkin();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetSharedFaces().GetCount(), 6);
  EXPECT_EQ(again->GetScar().GetCount(), 0);
}

// The box split into two shells: five faces in the box's shell, the top face (z = 2) alone in
// another shell of the body, each shell's composite on one skin of its faces. A scar edge around
// the top face bounds one face of each shell: the other shell's skin joins this shell with its
// face, the other composite is left without component, and this shell's composite is built
// again from its six faces.
TEST_F(KyrVqShellSimplifySkinsTest, ScarEdgeToAFaceOfAnotherShell_TakesItsSkinIntoThisShell) {
  KyrVqShell* other = brep_.Body()->CreateShellInContainer(3);
  ASSERT_NE(other, nullptr);
  shell_->UnlinkFace(Face(1), 1);
  other->LinkFace(Face(1), T);
  auto* own = new KyrSubdIntersectionSkin();
  auto* top = new KyrSubdIntersectionSkin();
  for (int i : {0, 2, 3, 4, 5}) own->AddBoundingFace(Face(i), T);
  top->AddBoundingFace(Face(1), T);
  auto share = [](KyrSubdIntersectionSkin* skin, KyrVqShell* shell) {
    auto* component = new KyrSubdComponentShell();
    skin->AddComponentShell(component);
    shell->CreateEmptyComposite()->AppendComponent(component, T);
  };
  share(own, shell_);
  share(top, other);
  // The use in the side face y = 0 of its edge along the top face.
  KyrSubdEdgeCurve* scar = nullptr;
  KyrSubdBoundingEdge* first = KyrTestBrep::Loops(box_.faces[1])[0]->GetFirstEdge();
  KyrSubdBoundingEdge* around = first;
  do {
    if (KyrSubdEdgeCurve* side = CurveOf(around->GetVqEdge(), 2)) scar = side;
    around = around->GetNextInEdgeDomain();
  } while (around && around != first && !scar);
  ASSERT_NE(scar, nullptr);
  scar->BecomeTwin(1);
  own->SetScarEdgeCurve(scar, 1);
  KyrSubdCompositeShell* otherComposite = other->GetComposite();

  Simplify();
  EXPECT_EQ(scar->GetTwinData(), nullptr);
  EXPECT_EQ(Face(1)->IsInShell(shell_, T), T);
  EXPECT_EQ(other->GetNbFaces(), 0);
  EXPECT_EQ(otherComposite->GetNbComponentShells(), 0);
  KyrSubdCompositeShell* rebuilt = shell_->GetComposite();
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_EQ(rebuilt->GetNbComponentShells(), 1);
  EXPECT_EQ(rebuilt->GetComponents()[0]->GetSkin()->GetSharedFaces().GetCount(), 6);
  otherComposite->ReleaseComponents();
  otherComposite->Isolate();
  delete otherComposite;
}

}  // namespace

namespace {

// A scar use of an edge that bounds a single face (the edge of a lone square) is passed over as
// well: the same composite, the same scar, the twin record kept.
TEST_F(KyrVqShellSimplifySkinsTest, ScarEdgeBoundingOneFace_ChangesNothing) {
  KyrSubdIntersectionSkin* skin = OneSkin();
  ASSERT_NE(skin, nullptr);
  KyrSubdCompositeShell* composite = shell_->GetComposite();
  KyrVqFace* lone = brep_.MakeFace(KyrMathPoint(5, 5, 5), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdEdgeCurve* scar = KyrTestBrep::Loops(lone)[0]->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(scar, nullptr);
  KyrSubdArrayEdgeCurveP uses;
  scar->GetVqEdge()->RetrieveFaceBoundaries(&uses);
  ASSERT_EQ(uses.GetCount(), 1);
  scar->BecomeTwin(1);
  skin->SetScarEdgeCurve(scar, 1);
  Simplify();
  EXPECT_EQ(shell_->GetComposite(), composite);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  EXPECT_EQ(composite->GetComponents()[0]->GetSkin(), skin);
  ASSERT_EQ(skin->GetScar().GetCount(), 1);
  EXPECT_EQ(skin->GetScar()[0], scar);
  EXPECT_NE(scar->GetTwinData(), nullptr);
  skin->TakeOffScars();
  scar->CleanTwin(KyrSubdBooleanFalse);
}

}  // namespace

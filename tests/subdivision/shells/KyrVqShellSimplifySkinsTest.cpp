// The merging of a shell's skins across their scars, on the closed box: a scar edge whose model
// edge bounds two faces of this shell rebuilds the composite shell and frees both uses of the
// edge from their twin records; a scar edge that bounds no face changes nothing.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayEdgeCurveP.h"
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

}  // namespace

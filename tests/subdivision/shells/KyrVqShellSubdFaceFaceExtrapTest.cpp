// The clean-ups of a shell's composite shell: the skins of a useless extrapolation found and
// removed, and the faces of the used components unlinked from the shell.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayComponentShellP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayVqEdgeP.h"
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
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqShellSubdFaceFaceSkins.h"

namespace {

using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;

// The protected unlinking of components, reached through a pointer to the member.
struct KyrShellUnlinkAccess : KyrVqShell {
  using KyrVqShell::UnlinkComponentAndFaces;
};
constexpr auto kUnlinkComponentAndFaces = &KyrShellUnlinkAccess::UnlinkComponentAndFaces;

class KyrVqShellSubdExtrapTest : public KyrVqShellSubdSkinsFixture {
 protected:
  ~KyrVqShellSubdExtrapTest() override { configuration_->Release(); }
  /// The engine edge curves of the outer loop of `face`, in loop order.
  static std::vector<KyrSubdEdgeCurve*> EdgesOf(KyrVqFace* face) {
    std::vector<KyrSubdEdgeCurve*> edges;
    for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(KyrTestBrep::Loops(face).at(0)))
      edges.push_back(edge->CastToEdgeCurve());
    return edges;
  }
  /// The face of the cube holding the edge curve across `edge` on its model edge, and that curve.
  KyrVqFace* Across(KyrSubdEdgeCurve* edge, KyrSubdEdgeCurve*& across) {
    for (KyrVqFace* face : cube_.faces)
      for (KyrSubdEdgeCurve* other : EdgesOf(face))
        if (other != edge && other->GetVqEdge() == edge->GetVqEdge()) {
          across = other;
          return face;
        }
    return nullptr;
  }
  /// A scar curve of `skin` with twin data.
  static void Scar(KyrSubdIntersectionSkin& skin, KyrSubdEdgeCurve* curve) {
    if (!curve->GetTwinData()) curve->BecomeTwin(1);
    skin.SetScarEdgeCurve(curve, 1);
  }
  /// The shell's protected unlinking of `used`. The call goes through a local copy of the shell:
  /// the compiler's undefined-behaviour checks of a call through a pointer to a member read the
  /// fixture's own field on a path where `this` is not loaded, and report a bad address.
  void Unlink(KyrSubdArrayComponentShellP* used, int removeComponents) {
    KyrVqShell* shell = shell_;
    (shell->*kUnlinkComponentAndFaces)(used, removeComponents);
  }
  void InSession(const std::function<void(KyrSubdParameters*)>& body) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      body(parameters);
    });
  }

  /// Two skins on either side of the first edge of the cube's first face: `a_` holds that face,
  /// `b_` the face across; the edge's two curves are twins and each is a scar curve of its skin;
  /// each skin has one more scar curve (`otherA_`, `otherB_`). Both skins are components of the
  /// composite shell bound to the cube's shell.
  void TwoSkinsAcrossAnEdge() {
    std::vector<KyrSubdEdgeCurve*> edges = EdgesOf(cube_.faces[0]);
    edge_ = edges[0];
    KyrVqFace* other = Across(edge_, twin_);
    ASSERT_NE(other, nullptr);
    edge_->BecomeTwin(1);
    twin_->BecomeTwin(1);
    edge_->LinkTwin(twin_);
    a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
    b_.AddBoundingFace(other->GetSubdFace(), T);
    otherA_ = edges[2];
    for (KyrSubdEdgeCurve* curve : EdgesOf(other))
      if (curve != twin_) otherB_ = curve;
    Scar(a_, edge_);
    Scar(a_, otherA_);
    Scar(b_, twin_);
    Scar(b_, otherB_);
    KyrSubdCompositeShell* composite = Bind();
    Share(a_, composite);
    Share(b_, composite);
  }

  /// One extrapolation's first and second edge sets and what the search fills.
  struct Extrapolation {
    Extrapolation() {
      first.Add(&firstSet);
      second.Add(&secondSet);
    }
    void Retrieve(KyrVqShell* shell) {
      shell->RetrieveSkinsToRemoveForUsefulExtrapolation(&first, &second, &toRemove, nullptr,
                                                         &released, &notToSimplify);
    }
    KyrSubdArrayVqEdgeP firstSet;
    KyrSubdArrayVqEdgeP secondSet;
    KyrSubdArrayArrayVqEdgePP first;
    KyrSubdArrayArrayVqEdgePP second;
    KyrSubdArrayIntersectionSkinP toRemove;
    KyrSubdArrayEdgeCurveP released;
    KyrSubdArrayEdgeCurveP notToSimplify;
  };

  KyrSubdEdgeCurve* edge_ = nullptr;
  KyrSubdEdgeCurve* twin_ = nullptr;
  KyrSubdEdgeCurve* otherA_ = nullptr;
  KyrSubdEdgeCurve* otherB_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// An extrapolation whose skins reach no edge of its first set only made the two skins around
// its edge: both are to go, the edge leaves the second set and the curve not to simplify is
// noted so. Freeing the curves from their twins cleans the twins of the edge's model vertices
// and takes the curves out of the scars.
TEST_F(KyrVqShellSubdExtrapTest, RetrieveSkins_UselessExtrapolationReleasesBothSides) {
  TwoSkinsAcrossAnEdge();
  edge_->SetToSimplify(KyrSubdBooleanFalse);
  twin_->SetToSimplify(KyrSubdBooleanTrue);
  Extrapolation extrapolation;
  extrapolation.secondSet.Add(edge_->GetVqEdge());
  ForgetOwedMembersMet();
  InSession([&](KyrSubdParameters*) { extrapolation.Retrieve(shell_); });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(extrapolation.toRemove.GetCount(), 2);
  EXPECT_EQ(extrapolation.toRemove[0], &a_);
  EXPECT_EQ(extrapolation.toRemove[1], &b_);
  EXPECT_EQ(extrapolation.secondSet.GetCount(), 0);
  ASSERT_EQ(extrapolation.notToSimplify.GetCount(), 1) << "only the curve that was not to simplify";
  EXPECT_EQ(extrapolation.notToSimplify[0], edge_);
  ForgetOwedMembersMet();
}

// When the skin across reaches an edge of the same extrapolation's first set (from both sides
// here), the extrapolation is useful: nothing is removed and the sets are unchanged.
TEST_F(KyrVqShellSubdExtrapTest, RetrieveSkins_UsefulExtrapolationIsKept) {
  TwoSkinsAcrossAnEdge();
  Extrapolation extrapolation;
  extrapolation.firstSet.Add(otherA_->GetVqEdge());
  extrapolation.firstSet.Add(otherB_->GetVqEdge());
  extrapolation.secondSet.Add(edge_->GetVqEdge());
  InSession([&](KyrSubdParameters*) { extrapolation.Retrieve(shell_); });
  EXPECT_EQ(extrapolation.toRemove.GetCount(), 0);
  EXPECT_EQ(extrapolation.released.GetCount(), 0);
  EXPECT_EQ(extrapolation.secondSet.GetCount(), 1);
  EXPECT_EQ(extrapolation.firstSet.GetCount(), 2);
  EXPECT_NE(edge_->GetTwinData(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The useless extrapolation's scar: both of its curves are released and freed from their twins,
// each listed once.
TEST_F(KyrVqShellSubdExtrapTest, RetrieveSkins_UselessExtrapolationFreesBothScarCurves) {
  TwoSkinsAcrossAnEdge();
  Extrapolation extrapolation;
  extrapolation.secondSet.Add(edge_->GetVqEdge());
  InSession([&](KyrSubdParameters*) { extrapolation.Retrieve(shell_); });
  ASSERT_EQ(extrapolation.released.GetCount(), 2);
  EXPECT_EQ(extrapolation.released[0], edge_);
  EXPECT_EQ(extrapolation.released[1], twin_);
  EXPECT_EQ(edge_->GetTwinData(), nullptr);
  EXPECT_EQ(twin_->GetTwinData(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  ForgetOwedMembersMet();
}

TEST_F(KyrVqShellSubdExtrapTest, RetrieveSkins_BrokenStatesRaise) {
  Extrapolation extrapolation;
  auto retrieve = [&] { extrapolation.Retrieve(shell_); };
  EXPECT_EQ(SubdCodeOf(retrieve), 0x2000du) << "no composite shell";
  KyrSubdCompositeShell* composite = Bind();
  composite->AppendComponent(new KyrSubdComponentShell(), T);
  EXPECT_EQ(SubdCodeOf(retrieve), 0x2000du) << "a component without skin";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdExtrapTest, RemoveSkins_NothingToRemoveOrBrokenStates) {
  KyrSubdArrayIntersectionSkinP toRemove;
  KyrSubdArrayIntersectionSkinP kept;
  shell_->RemoveIntersectionSkinsAndUpdateMe(nullptr, &kept, nullptr, nullptr);
  shell_->RemoveIntersectionSkinsAndUpdateMe(&toRemove, &kept, nullptr, nullptr);
  toRemove.Add(&a_);
  EXPECT_EQ(SubdCodeOf([&] {
              shell_->RemoveIntersectionSkinsAndUpdateMe(&toRemove, &kept, nullptr, nullptr);
            }),
            0x2000du)
      << "no composite shell";
  KyrSubdCompositeShell* composite = Bind();
  KyrSubdCompositeShell other;
  Share(a_, composite);
  Share(a_, &other);
  EXPECT_EQ(SubdCodeOf([&] {
              shell_->RemoveIntersectionSkinsAndUpdateMe(&toRemove, &kept, nullptr, nullptr);
            }),
            0x2000du)
      << "a skin to remove with two components";
  EXPECT_EQ(composite->GetNbComponentShells(), 1);
  other.Isolate();
  EXPECT_EQ(kept.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The faces of the skins of the components leave the shell; with a non-zero integer the
// components leave the composite shell and their skins too. The unlinking mark is down after.
TEST_F(KyrVqShellSubdExtrapTest, UnlinkComponentAndFaces_FacesLeaveTheShell) {
  KyrSubdCompositeShell* composite = Bind();
  a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
  a_.AddBoundingFace(cube_.faces[1]->GetSubdFace(), T);
  b_.AddBoundingFace(cube_.faces[2]->GetSubdFace(), T);
  KyrSubdComponentShell* onA = Share(a_, composite);
  KyrSubdComponentShell* onB = Share(b_, composite);
  KyrSubdArrayComponentShellP used;
  used.Add(onA);
  Unlink(&used, 0);
  EXPECT_EQ(shell_->GetNbFaces(), 4);
  EXPECT_EQ(composite->GetNbComponentShells(), 2) << "kept with 0";
  EXPECT_FALSE(shell_->IsUnlinkingFaces());

  used.Reset();
  used.Add(onB);
  Unlink(&used, 1);
  EXPECT_EQ(shell_->GetNbFaces(), 3);
  ASSERT_EQ(composite->GetNbComponentShells(), 1);
  EXPECT_EQ(composite->GetComponents()[0], onA);
  EXPECT_EQ(b_.GetSharings().GetCount(), 0);
  EXPECT_FALSE(shell_->IsUnlinkingFaces());
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqShellSubdExtrapTest, UnlinkComponentAndFaces_BrokenStatesRaiseAndDropTheMark) {
  KyrSubdArrayComponentShellP used;
  EXPECT_EQ(SubdCodeOf([&] { Unlink(&used, 1); }), 0x2000du) << "no composite shell";
  KyrSubdCompositeShell* composite = Bind();
  EXPECT_EQ(SubdCodeOf([&] { Unlink(nullptr, 1); }), 0x2000du);
  // A component of another composite shell cannot be removed from this one.
  KyrSubdCompositeShell other;
  used.Add(Share(a_, &other));
  EXPECT_EQ(SubdCodeOf([&] { Unlink(&used, 1); }), 0x2000du);
  EXPECT_FALSE(shell_->IsUnlinkingFaces());
  used.Reset();
  used.Add(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { Unlink(&used, 0); }), 0x2000du);
  EXPECT_FALSE(shell_->IsUnlinkingFaces());
  other.Isolate();
  EXPECT_EQ(composite->GetNbComponentShells(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside a session the parameters are missing; a composite without components has nothing
// used, so nothing is unlinked.
TEST_F(KyrVqShellSubdExtrapTest, UnlinkUsedFaces_NeedsASessionThenUnlinksOnlyUsedComponents) {
  EXPECT_EQ(SubdCodeOf([&] { shell_->UnlinkUsedFaces(1); }), 0x2000du);
  Bind();
  const int faces = shell_->GetNbFaces();
  InSession([&](KyrSubdParameters*) { EXPECT_EQ(shell_->UnlinkUsedFaces(1), 1); });
  EXPECT_EQ(shell_->GetNbFaces(), faces);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A frozen shell (a state mark after the touched one) whose every component is used: no face is
// unlinked, the answer is FALSE, and the shell is deactivated only when it belongs to the
// container body of the session.
TEST_F(KyrVqShellSubdExtrapTest, UnlinkUsedFaces_MarkedShellAllUsedIsDeactivated) {
  for (bool inContainer : {false, true}) {
    SCOPED_TRACE(inContainer ? "in the container body" : "no container body");
    KyrVqBody* body = brep_.Body();
    if (shell_->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, "UnlinkUsedFaces", 0);
    ASSERT_TRUE(shell_->IsActive());
    KyrSubdCompositeShell* composite = Bind();
    a_.AddBoundingFace(cube_.faces[0]->GetSubdFace(), T);
    a_.SetPosition(KyrSubdPositionIn);
    Share(a_, composite);
    const int faces = shell_->GetNbFaces();
    shell_->SetStateBits(KyrOrxObject::kFrozen1);
    unsigned char answer = 1;
    InSession([&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = inContainer ? body : nullptr;
      answer = shell_->UnlinkUsedFaces(1);
      parameters->_ContainerBody = nullptr;
    });
    shell_->ClearStateBits(KyrOrxObject::kFrozen1);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(shell_->GetNbFaces(), faces);
    EXPECT_EQ(composite->GetNbComponentShells(), 1);
    EXPECT_EQ(shell_->IsActive(), !inContainer);
    composite->Isolate();
    delete composite;
    a_.DeleteFromArrays();
    cube_.faces[0]->GetSubdFace()->SetShared(nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

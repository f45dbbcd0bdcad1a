// The merge at flattening: a boundary skin of one operand takes over the confused skin of the
// other. Two boxes, one per operand, each with skins composed on its shell; the first box's face
// 0 lies on the second box's face 0 (confused links set by hand).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdComponentShell.h"
#include "KyrVqLoop.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

class KyrSubdSkinAbsorbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    configuration_ = new KyrSoftwareConfiguration();
    MakeBoxes();
  }
  void TearDown() override {
    CleanComposites();
    configuration_->Release();
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }
  /// Two new boxes, away from those made before, each shell with a composite shell: the second
  /// box's top face z = lo + 1 lies on the first box's bottom face.
  void MakeBoxes() {
    const double x = 10.0 * boxes_++;
    a_ = first_.MakeClosedBox(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(x, 0, -1), KyrMathPoint(x + 1, 1, 0));
    for (KyrTestBrep::Solid* solid : {&a_, &b_}) {
      auto* composite = new KyrSubdCompositeShell();
      composite->SetShell(solid->shells[0]);
      solid->shells[0]->SetComposite(composite);
      composites_.push_back(composite);
    }
  }
  /// The composite shells go with their components.
  void CleanComposites() {
    for (KyrSubdCompositeShell* composite : composites_) {
      KyrSubdArrayComponentShellP& components = composite->GetComponents();
      while (components.GetCount() > 0) {
        KyrSubdComponentShell* component = components[0];
        composite->RemoveComponent(component);
        if (KyrSubdIntersectionSkin* skin = component->GetSkin())
          if (KyrSubdOccurence::IsLive(skin)) skin->RemoveComponentShell(component);
        delete component;
      }
      composite->Isolate();
      delete composite;
    }
    composites_.clear();
  }
  /// The next row: the skins of the last one are let go, new boxes are made.
  void NextRow(KyrSubdIntersectionSkin* own) {
    CleanComposites();
    for (int i = 0; i < own->GetSharedFaces().GetCount(); ++i)
      own->GetSharedFaces()[i]->SetShared(nullptr);
    own->GetSharedFaces().Reset();
    delete own;
    MakeBoxes();
  }
  /// A BOUNDARY skin of `faces` (orientation `orientation`) on a component (orientation
  /// `side`) of the composite shell of `solid`; the garbage collector of the run deletes it.
  KyrSubdIntersectionSkin* NewSkin(int solid, const std::vector<KyrVqFace*>& faces,
                                   KyrSubdBoolean orientation = T, KyrSubdBoolean side = T) {
    auto* skin = new KyrSubdIntersectionSkin();
    for (KyrVqFace* face : faces) skin->AddBoundingFace(face->GetSubdFace(), orientation);
    auto* component = new KyrSubdComponentShell();
    composites_[solid]->AppendComponent(component, side);
    skin->AddComponentShell(component);
    skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
    skin->SetPosition(KyrSubdPositionBoundary);
    return skin;
  }
  static KyrSubdBoundingFace* Subd(KyrVqFace* face) { return face->GetSubdFace(); }
  static void Confuse(KyrVqFace* one, KyrVqFace* other) {
    Subd(one)->SetConfusedFace(Subd(other));
    Subd(other)->SetConfusedFace(Subd(one));
  }
  /// Runs `body` in a session of the compatible-free union with a garbage collector; the
  /// collected skins and faces are deleted at its end.
  template <class Body>
  unsigned InSession(Body body, KyrSubdOperation operation = KyrSubdOperationUnion) {
    unsigned code = 0;
    KyrSubdSession::Run(T, 1, [&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector garbage;
      parameters->_GarbageCollector = &garbage;
      parameters->_OperationType = operation;
      parameters->SetConfiguration(configuration_);
      code = CodeOf(body);
      parameters->_GarbageCollector = nullptr;
    });
    return code;
  }
  /// Whether `shell` holds the model face `face`, and with which orientation (0 when not).
  static short HeldWith(KyrVqShell* shell, KyrVqFace* face) {
    for (int p = 1; p <= shell->GetNbFaces(); ++p) {
      short orientation = 0;
      if (shell->GetCellImpl(p, &orientation) == face) return orientation;
    }
    return 0;
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrSubdCompositeShell*> composites_;
  int boxes_ = 0;
};

// The one-face merge: the other operand's shell takes this skin's face in place of the confused
// face (orientation: the product of the two orientations against their classes), the confused
// face goes and its pointer is cleared, the other skin's component moves over (its orientation
// times the relative orientation) and the other skin goes. A skin that is not BOUNDARY makes
// both INCOMPATIBLE and the merge goes on.
TEST_F(KyrSubdSkinAbsorbTest, AbsorbConfusedSkin_TakesThePlacesAndTheComponents) {
  struct Row {
    const char* name;
    KyrSubdBoolean otherVsClass;
    KyrSubdBoolean otherVsSkin;
    KyrSubdPosition otherPosition;
    short stored;                // this skin's face in the other shell
    KyrSubdBoolean moved;        // the moved component's orientation
    KyrSubdPosition after;       // both skins' positions afterwards
  };
  const Row rows[] = {
      {"same orientations", T, T, KyrSubdPositionBoundary, 1, T, KyrSubdPositionBoundary},
      {"opposite classes", F, T, KyrSubdPositionBoundary, -1, F, KyrSubdPositionBoundary},
      {"opposite against the skins", T, F, KyrSubdPositionBoundary, 1, F,
       KyrSubdPositionBoundary},
      {"the other skin is OUT", T, T, KyrSubdPositionOut, 1, T, KyrSubdPositionIncompatible},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionSkin* own = NewSkin(0, {a_.faces[0]});
    KyrSubdIntersectionSkin* other = NewSkin(1, {b_.faces[1]}, row.otherVsSkin);
    other->SetPropagPosiVs3DDisco(row.otherPosition);
    Confuse(a_.faces[0], b_.faces[1]);
    Subd(a_.faces[0])->SetOriVsClass(T);
    Subd(b_.faces[1])->SetOriVsClass(row.otherVsClass);
    KyrSubdComponentShell* component = other->GetSharings()[0];
    KyrSubdFace* partner = Subd(b_.faces[1]);
    bool otherGone = false;
    EXPECT_EQ(InSession([&] {
                own->AbsorbConfusedSkin(configuration_, partner);
                otherGone = !KyrSubdOccurence::IsLive(other);
              }),
              0u);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(partner, nullptr) << "the confused face went";
    EXPECT_TRUE(otherGone);
    EXPECT_EQ(HeldWith(b_.shells[0], a_.faces[0]), row.stored);
    EXPECT_EQ(b_.shells[0]->GetNbFaces(), 6);
    ASSERT_EQ(own->GetSharings().GetCount(), 2);
    EXPECT_EQ(own->GetSharings()[1], component);
    EXPECT_EQ(component->GetSkin(), own);
    EXPECT_EQ(component->GetOrientation(), row.moved);
    EXPECT_EQ(own->GetPropagPosiVs3DDisco(), row.after);
    EXPECT_EQ(Subd(a_.faces[0])->GetConfusedFace(), nullptr);
    EXPECT_EQ(Subd(a_.faces[0])->GetOriVsClass(), U) << "no confused face left";
    EXPECT_EQ(own->GetEquivalentFaces().GetCount(), 0);
    // Back: the first box's face leaves the second box's shell.
    b_.shells[0]->UnlinkFace(Subd(a_.faces[0]), 1);
    NextRow(own);
  }
}

// From level "Simplif_ConfusionFaces" on the confused face stays, out of its skin, among this
// skin's equivalent faces with orientation 2 (the later choice takes one of the two); in the
// compatible operation it goes all the same.
TEST_F(KyrSubdSkinAbsorbTest, AbsorbConfusedSkin_FromItsLevelKeepsTheConfusedFaceAsEquivalent) {
  KyrOrxVersionningHooks::Force("Simplif_ConfusionFaces", 0);
  KyrReadOnceHooks::ForgetAll();
  for (KyrSubdOperation operation : {KyrSubdOperationUnion, KyrSubdOperationCompatible}) {
    SCOPED_TRACE(static_cast<int>(operation));
    KyrSubdIntersectionSkin* own = NewSkin(0, {a_.faces[0]});
    KyrSubdIntersectionSkin* other = NewSkin(1, {b_.faces[1]});
    Confuse(a_.faces[0], b_.faces[1]);
    KyrSubdFace* partner = Subd(b_.faces[1]);
    EXPECT_EQ(InSession([&] { own->AbsorbConfusedSkin(configuration_, partner); }, operation),
              0u);
    (void)other;
    const bool kept = operation != KyrSubdOperationCompatible;
    EXPECT_EQ(partner != nullptr, kept);
    ASSERT_EQ(own->GetEquivalentFaces().GetCount(), kept ? 1 : 0);
    if (kept) {
      KyrSubdBoundingFace* equivalent = own->GetEquivalentFaces()[0];
      EXPECT_EQ(equivalent, Subd(b_.faces[1]));
      EXPECT_EQ(equivalent->GetShared(), nullptr);
      EXPECT_EQ(equivalent->GetOriVsShared(), U);
      own->GetEquivalentFaces().Reset();
      Subd(b_.faces[1])->SetConfusedFace(nullptr);
      Subd(a_.faces[0])->SetConfusedFace(nullptr);
    }
    EXPECT_EQ(HeldWith(b_.shells[0], a_.faces[0]), 1);
    b_.shells[0]->UnlinkFace(Subd(a_.faces[0]), 1);
    NextRow(own);
  }
  KyrOrxVersionningHooks::Unforce("Simplif_ConfusionFaces");
  KyrReadOnceHooks::ForgetAll();
  EXPECT_TRUE(NoOwedMemberMet());
}

// What the merge refuses before changing anything: no session, a confused face without skin.
TEST_F(KyrSubdSkinAbsorbTest, AbsorbConfusedSkin_Refusals) {
  KyrSubdIntersectionSkin* own = NewSkin(0, {a_.faces[0]});
  KyrSubdFace* partner = Subd(b_.faces[1]);
  Confuse(a_.faces[0], b_.faces[1]);
  EXPECT_EQ(CodeOf([&] { own->AbsorbConfusedSkin(configuration_, partner); }), 0x2000du)
      << "outside a session";
  EXPECT_EQ(InSession([&] { own->AbsorbConfusedSkin(configuration_, partner); }), 0x2000du)
      << "a confused face without skin";
  EXPECT_EQ(partner, Subd(b_.faces[1]));
  EXPECT_EQ(HeldWith(b_.shells[0], b_.faces[1]), 1);
  EXPECT_TRUE(NoOwedMemberMet());
  Subd(a_.faces[0])->SetConfusedFace(nullptr);
  Subd(b_.faces[1])->SetConfusedFace(nullptr);
  NextRow(own);
}

// The several-face merge over two faces of each skin: each face of this skin leaves the list
// and takes its confused face's place; the other skin's component moves over. Faces whose
// relative orientations differ are refused.
TEST_F(KyrSubdSkinAbsorbTest, AbsorbConfusedSkinFaces_OneRelativeOrientationForAllFaces) {
  for (bool agree : {true, false}) {
    SCOPED_TRACE(agree ? "orientations agree" : "orientations differ");
    KyrSubdIntersectionSkin* own = NewSkin(0, {a_.faces[0], a_.faces[2]});
    KyrSubdIntersectionSkin* other = NewSkin(1, {b_.faces[1], b_.faces[2]});
    Confuse(a_.faces[0], b_.faces[1]);
    Confuse(a_.faces[2], b_.faces[2]);
    for (KyrVqFace* face : {a_.faces[0], a_.faces[2], b_.faces[1], b_.faces[2]})
      Subd(face)->SetOriVsClass(T);
    if (!agree) Subd(b_.faces[2])->SetOriVsClass(F);
    KyrSubdArrayFaceP faces;
    faces.Add(Subd(a_.faces[0]));
    faces.Add(Subd(a_.faces[2]));
    faces.Add(Subd(a_.faces[4]));
    KyrSubdComponentShell* component = other->GetSharings()[0];
    const unsigned code =
        InSession([&] { own->AbsorbConfusedSkinFaces(configuration_, faces, other); });
    EXPECT_TRUE(NoOwedMemberMet());
    if (agree) {
      EXPECT_EQ(code, 0u);
      ASSERT_EQ(faces.GetCount(), 1);
      EXPECT_EQ(faces[0], Subd(a_.faces[4])) << "only the faces of the skin leave the list";
      EXPECT_EQ(HeldWith(b_.shells[0], a_.faces[0]), 1);
      EXPECT_EQ(HeldWith(b_.shells[0], a_.faces[2]), 1);
      EXPECT_EQ(HeldWith(b_.shells[0], b_.faces[1]), 0);
      ASSERT_EQ(own->GetSharings().GetCount(), 2);
      EXPECT_EQ(component->GetSkin(), own);
      for (int i : {0, 2}) {
        EXPECT_EQ(Subd(a_.faces[i])->GetConfusedFace(), nullptr);
        EXPECT_EQ(Subd(a_.faces[i])->GetOriVsClass(), U);
        b_.shells[0]->UnlinkFace(Subd(a_.faces[i]), 1);
      }
    } else {
      EXPECT_EQ(code, 0x2000du);
      // The first pair was merged (its confused face is gone) before the second was refused.
      EXPECT_EQ(Subd(a_.faces[0])->GetConfusedFace(), nullptr);
      Subd(a_.faces[2])->SetConfusedFace(nullptr);
      Subd(b_.faces[2])->SetConfusedFace(nullptr);
      b_.shells[0]->UnlinkFace(Subd(a_.faces[0]), 1);
      for (int i = 0; i < other->GetSharedFaces().GetCount(); ++i)
        other->GetSharedFaces()[i]->SetShared(nullptr);
      other->GetSharedFaces().Reset();
      for (int i = 0; i < other->GetSharings().GetCount(); ++i)
        other->GetSharings()[i]->SetSkin(nullptr);
      other->GetSharings().Reset();
      delete other;
    }
    NextRow(own);
  }
}

// Only the edges to simplify whose model edge the other skin lists too stay; a list emptied, or
// one met by a skin without list, is deleted.
TEST_F(KyrSubdSkinAbsorbTest, IntersectEdgesToSimplify_KeepsTheCommonModelEdges) {
  KyrSubdIntersectionSkin own;
  KyrSubdIntersectionSkin other;
  EXPECT_EQ(CodeOf([&] { own.IntersectEdgesToSimplify(&other); }), 0x2000du) << "no list";
  std::vector<KyrSubdEdgeCurve*> edges;
  for (KyrSubdBoundingEdge* edge : KyrTestModel::ChainOf(KyrTestBrep::Loops(a_.faces[0])[0]))
    if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve()) edges.push_back(curve);
  ASSERT_GE(edges.size(), 3u);
  own.AddEdgeCurveToSimplify(edges[0], 1);
  own.AddEdgeCurveToSimplify(edges[1], 1);
  other.AddEdgeCurveToSimplify(edges[1], 1);
  other.AddEdgeCurveToSimplify(edges[2], 1);
  own.IntersectEdgesToSimplify(&other);
  ASSERT_NE(own.GetAddEdgToSimplify(), nullptr);
  ASSERT_EQ(own.GetAddEdgToSimplify()->GetCount(), 1);
  EXPECT_EQ((*own.GetAddEdgToSimplify())[0], edges[1]);
  KyrSubdIntersectionSkin bare;
  own.IntersectEdgesToSimplify(&bare);
  EXPECT_EQ(own.GetAddEdgToSimplify(), nullptr);
  other.DeleteFromArrays();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

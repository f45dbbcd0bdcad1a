// Skins that lie on each other: the face-to-face linking of one-face skins, the query whether two
// skins are confused already, the flattening of a skin of several faces against another, and
// the face services they use (the face of a list with the same boundary, a face's own skin).
// Skins are made on the faces of closed cubes: the face 0, the face across its first edge and
// the face opposite it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionSkinConfused.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSkinRelease.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// A skin of some faces of a solid, composed on the solid's shell; taken apart at the end.
struct Skin {
  Skin(KyrVqShell* shell, const std::vector<KyrVqFace*>& faces) {
    for (KyrVqFace* face : faces) skin->AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
    composite = shell->GetComposite();
    if (!composite) {
      composite = new KyrSubdCompositeShell();
      composite->SetShell(shell);
      shell->SetComposite(composite);
      ownsComposite = true;
    }
    auto* component = new KyrSubdComponentShell();
    composite->AppendComponent(component, KyrSubdBooleanTrue);
    skin->AddComponentShell(component);
  }
  ~Skin() {
    Release(skin.get());
    if (ownsComposite) {
      composite->Isolate();
      delete composite;
    }
  }
  // Takes the skin off its component shells (deleted), its scar and its faces.
  static void Release(KyrSubdIntersectionSkin* s) { KyrSubdReleaseSkin(s); }
  KyrSubdBoundingFace* Face(int i) { return skin->GetSharedFaces()[i]; }

  std::unique_ptr<KyrSubdIntersectionSkin> skin = std::make_unique<KyrSubdIntersectionSkin>();
  KyrSubdCompositeShell* composite = nullptr;
  bool ownsComposite = false;
};

// The bounding edges of the loops of `face`.
std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqFace* face) {
  std::vector<KyrSubdBoundingEdge*> edges;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(loop)) edges.push_back(e);
  return edges;
}

// The face of `solid` other than `face` that holds the model edge of `face`'s first edge.
KyrVqFace* AcrossFirstEdge(const KyrTestBrep::Solid& solid, KyrVqFace* face) {
  KyrVqEdge* model = EdgesOf(face)[0]->GetVqEdge();
  for (KyrVqFace* other : solid.faces) {
    if (other == face) continue;
    for (KyrSubdBoundingEdge* e : EdgesOf(other))
      if (e->GetVqEdge() == model) return other;
  }
  return nullptr;
}

// A face of `solid` that shares no model edge with `face`.
KyrVqFace* Opposite(const KyrTestBrep::Solid& solid, KyrVqFace* face) {
  for (KyrVqFace* other : solid.faces) {
    if (other == face) continue;
    bool shares = false;
    for (KyrSubdBoundingEdge* e : EdgesOf(other))
      for (KyrSubdBoundingEdge* f : EdgesOf(face)) shares |= e->GetVqEdge() == f->GetVqEdge();
    if (!shares) return other;
  }
  return nullptr;
}

class KyrSubdConfusedSkinsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = a_.MakeClosedCube();
    apart_ = b_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
    across_ = AcrossFirstEdge(cube_, cube_.faces[0]);
    opposite_ = Opposite(cube_, cube_.faces[0]);
    ASSERT_NE(across_, nullptr);
    ASSERT_NE(opposite_, nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    SetFactory(nullptr);
    KyrSubdSettingsHooks::Reset();
  }

  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep::Solid cube_;
  KyrTestBrep::Solid apart_;
  KyrVqFace* across_ = nullptr;
  KyrVqFace* opposite_ = nullptr;
};

// Two one-face skins on faces that share a model edge: linked as confused faces, both become
// BOUNDARY and answer confused with each other, neither to be removed; the second leaves the
// volume that held it. A second skin already BOUNDARY gets a flattened link instead (and stays
// in its volume), and a pair linked only so is to be removed.
TEST_F(KyrSubdConfusedSkinsTest, LinkConfusedSkins_ConfusedThenFlattened) {
  struct Case {
    const char* name;
    bool secondAlreadyBoundary;
    bool confused;
    KyrSubdBoolean bothToRemove;
  };
  const Case cases[] = {
      {"second skin not yet boundary", false, true, KyrSubdBooleanFalse},
      {"second skin already boundary", true, false, KyrSubdBooleanTrue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Skin first(cube_.shells[0], {cube_.faces[0]});
    Skin second(cube_.shells[0], {across_});
    if (c.secondAlreadyBoundary) {
      second.skin->SetPropagPosiVs3DDisco(KyrSubdPositionBoundary);
      second.skin->SetPosition(KyrSubdPositionBoundary);
    }
    KyrSubdBoolean bothToRemove = KyrSubdBooleanUnset;
    EXPECT_EQ(first.skin->IsConfusedWith(second.skin.get(), bothToRemove), KyrSubdBooleanFalse);
    // The second skin lies inside a volume: a confused link takes it out.
    KyrSubdVolume* volume = apart_.volumes[0]->GetSubdVolume();
    volume->LinkLowerDimContent(second.skin.get(), 0);
    ASSERT_EQ(second.skin->GetContainer(), volume);

    first.skin->LinkConfusedSkins(second.skin.get(), nullptr, nullptr);
    EXPECT_EQ(second.skin->GetContainer() == nullptr, c.confused);
    if (second.skin->GetContainer()) volume->UnlinkLowerDimContent(second.skin.get(), 0);
    KyrSubdBoundingFace* fA = first.Face(0);
    KyrSubdBoundingFace* fB = second.Face(0);
    EXPECT_EQ(fA->GetConfusedFace() == fB, c.confused);
    EXPECT_EQ(fB->GetConfusedFace() == fA, c.confused);
    EXPECT_EQ(fA->GetFlattenedFace() == fB, !c.confused);
    for (Skin* s : {&first, &second}) {
      EXPECT_EQ(s->skin->GetPropagPosiVs3DDisco(), KyrSubdPositionBoundary);
      EXPECT_EQ(s->skin->GetPosition(), KyrSubdPositionBoundary);
    }
    EXPECT_EQ(first.skin->IsConfusedWith(second.skin.get(), bothToRemove), KyrSubdBooleanTrue);
    EXPECT_EQ(bothToRemove, c.bothToRemove);
    EXPECT_EQ(second.skin->IsConfusedWith(first.skin.get(), bothToRemove), KyrSubdBooleanTrue);
    EXPECT_EQ(first.skin->IsConfusedWith(first.skin.get(), bothToRemove), KyrSubdBooleanFalse);
  }
}

// Refusals: one edge without the other, edges of two classes, a skin of two faces, two faces
// without a common class.
TEST_F(KyrSubdConfusedSkinsTest, LinkConfusedSkins_RefusesWhatCannotBeLinked) {
  Skin first(cube_.shells[0], {cube_.faces[0]});
  Skin second(cube_.shells[0], {across_});
  Skin opposite(cube_.shells[0], {opposite_});
  Skin two(apart_.shells[0], {apart_.faces[0], apart_.faces[2]});
  KyrSubdEdgeCurve* a = EdgesOf(cube_.faces[0])[0]->CastToEdgeCurve();
  KyrSubdEdgeCurve* b = EdgesOf(opposite_)[0]->CastToEdgeCurve();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  struct Case {
    const char* name;
    KyrSubdIntersectionSkin* other;
    KyrSubdEdgeCurve* own;
    KyrSubdEdgeCurve* theirs;
  };
  const Case cases[] = {
      {"own edge without the other", second.skin.get(), a, nullptr},
      {"other edge without own", second.skin.get(), nullptr, a},
      {"edges of two classes", second.skin.get(), a, b},
      {"other skin of two faces", two.skin.get(), nullptr, nullptr},
      {"faces without common class", opposite.skin.get(), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        KyrTestModel::SubdCodeOf([&] { first.skin->LinkConfusedSkins(c.other, c.own, c.theirs); }),
        0x2000du);
    EXPECT_EQ(first.Face(0)->GetConfusedFace(), nullptr);
    EXPECT_NE(first.skin->GetPropagPosiVs3DDisco(), KyrSubdPositionBoundary);
  }
}

// Not confused: faces without partners, partners in a third skin, different face counts.
TEST_F(KyrSubdConfusedSkinsTest, IsConfusedWith_NeedsEveryFaceFacedByTheOther) {
  Skin first(cube_.shells[0], {cube_.faces[0]});
  Skin second(cube_.shells[0], {across_});
  Skin third(cube_.shells[0], {opposite_});
  Skin two(apart_.shells[0], {apart_.faces[0], apart_.faces[2]});
  first.skin->LinkConfusedSkins(second.skin.get(), nullptr, nullptr);
  KyrSubdBoolean bothToRemove = KyrSubdBooleanUnset;
  EXPECT_EQ(first.skin->IsConfusedWith(third.skin.get(), bothToRemove), KyrSubdBooleanFalse);
  EXPECT_EQ(third.skin->IsConfusedWith(first.skin.get(), bothToRemove), KyrSubdBooleanFalse);
  EXPECT_EQ(first.skin->IsConfusedWith(two.skin.get(), bothToRemove), KyrSubdBooleanFalse);
  EXPECT_EQ(bothToRemove, KyrSubdBooleanFalse);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { first.skin->IsConfusedWith(nullptr, bothToRemove); }),
            0x2000du);
}

// The face of a list bounded by the same model edges: the face itself among others, none when
// absent, and a given list of model edges instead of the face's own.
TEST_F(KyrSubdConfusedSkinsTest, FindFaceWithSameBoundary_ByModelEdges) {
  KyrSubdArrayFaceP others;
  for (int i = 1; i < 6; ++i) others.Add(cube_.faces[i]->GetSubdFace());
  KyrSubdFace* face0 = cube_.faces[0]->GetSubdFace();
  EXPECT_EQ(KyrSubdConfusedSkins::FindFaceWithSameBoundary(face0, others, nullptr), nullptr);
  KyrSubdArrayFaceP with;
  for (int i = 0; i < others.GetCount(); ++i) with.Add(others[i]);
  with.Add(face0);
  EXPECT_EQ(KyrSubdConfusedSkins::FindFaceWithSameBoundary(face0, with, nullptr), face0);
  std::vector<KyrVqEdge*> models;
  for (KyrSubdBoundingEdge* e : EdgesOf(cube_.faces[3])) models.push_back(e->GetVqEdge());
  EXPECT_EQ(KyrSubdConfusedSkins::FindFaceWithSameBoundary(face0, others, &models),
            cube_.faces[3]->GetSubdFace());
  models.pop_back();
  EXPECT_EQ(KyrSubdConfusedSkins::FindFaceWithSameBoundary(face0, others, &models), nullptr);
}

// A face of a two-face skin gets a skin of its own on a new component of the given composite
// shell; the old skin keeps only its other face; the orientation against the skin stays.
TEST_F(KyrSubdConfusedSkinsTest, CreateOwnSkin_TheFaceLeavesItsOldSkin) {
  Skin two(cube_.shells[0], {cube_.faces[0], cube_.faces[2]});
  KyrSubdBoundingFace* face = two.Face(1);
  face->SetOriVsShared(KyrSubdBooleanFalse);
  // The face's edges are the twins a disconnection leaves on a skin's faces.
  for (KyrSubdBoundingEdge* e : EdgesOf(cube_.faces[2])) e->CastToEdgeCurve()->BecomeTwin(1);
  const int components = two.composite->GetNbComponentShells();
  std::unique_ptr<KyrSubdIntersectionSkin> own(
      KyrSubdConfusedSkins::CreateOwnSkin(face, two.composite));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(two.skin->GetSharedFaces().GetCount(), 1);
  EXPECT_EQ(two.Face(0), cube_.faces[0]->GetSubdFace());
  ASSERT_EQ(own->GetSharedFaces().GetCount(), 1);
  EXPECT_EQ(own->GetSharedFaces()[0], face);
  EXPECT_EQ(face->GetShared(), own.get());
  EXPECT_EQ(face->GetOriVsShared(), KyrSubdBooleanFalse);
  ASSERT_EQ(own->GetSharings().GetCount(), 1);
  EXPECT_EQ(own->GetSharings()[0]->GetOwner(), two.composite);
  EXPECT_EQ(two.composite->GetNbComponentShells(), components + 1);
  EXPECT_EQ(own->RetrieveShell(), cube_.shells[0]);
  Skin::Release(own.get());
}

// Inner edges of two skins that meet nowhere do not pair: the answer is FALSE and both skins
// keep their faces, their lists untouched.
TEST_F(KyrSubdConfusedSkinsTest, FlattenAgainst_UnpairedEdgesChangeNothing) {
  Skin mine(cube_.shells[0], {cube_.faces[0], cube_.faces[2]});
  Skin theirs(apart_.shells[0], {apart_.faces[0], apart_.faces[2]});
  KyrSubdArrayEdgeP first;
  KyrSubdArrayEdgeP second;
  for (KyrSubdBoundingEdge* e : EdgesOf(apart_.faces[0])) first.Add(e);
  for (KyrSubdBoundingEdge* e : EdgesOf(cube_.faces[0])) second.Add(e);
  EXPECT_EQ(mine.skin->FlattenAgainst(theirs.skin.get(), first, second), KyrSubdBooleanFalse);
  EXPECT_EQ(first.GetCount(), 4);
  EXPECT_EQ(second.GetCount(), 4);
  EXPECT_EQ(mine.skin->GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(theirs.skin->GetSharedFaces().GetCount(), 2);
  EXPECT_EQ(mine.Face(0)->GetShared(), mine.skin.get());
  EXPECT_EQ(mine.Face(0)->GetConfusedFace(), nullptr);
  // A skin on no shell cannot be flattened.
  KyrSubdIntersectionSkin loose;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { mine.skin->FlattenAgainst(&loose, first, second); }),
            0x2000du);
}

// Cut and link: the face counts are checked first (internal errors as they stand); a failure
// inside the cut becomes the missed
// confusion, shown on two bodies, with the cut edges' twin data and this skin's scar released.
// The failure is a missing edge in the list (an edge reported onto a face of another surface
// meets a projection not built yet).
TEST_F(KyrSubdConfusedSkinsTest, CutAndLink_CountsFirstThenAFailedCutIsAMissedConfusion) {
  Skin several(cube_.shells[0], {cube_.faces[0], across_});
  Skin one(apart_.shells[0], {apart_.faces[0]});
  Skin alsoOne(cube_.shells[0], {opposite_});
  Skin two(apart_.shells[0], {apart_.faces[2], apart_.faces[4]});
  KyrSubdArrayEdgeP edges;
  KyrSubdEdgeCurve* cutEdge = EdgesOf(cube_.faces[0])[1]->CastToEdgeCurve();
  ASSERT_NE(cutEdge, nullptr);
  edges.Add(nullptr);
  edges.Add(cutEdge);
  cutEdge->BecomeTwin(1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { alsoOne.skin->CutAndLink(one.skin.get(), edges); }),
            0x2000du)
      << "this skin has one face";
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { several.skin->CutAndLink(two.skin.get(), edges); }),
            0x2000du)
      << "the other skin has two faces";

  SetFactory(&factory_);
  std::string raised;
  int diagnoses = 0;
  int completedBodies = 0;
  try {
    auto* configuration = new KyrSoftwareConfiguration();
    struct Release {
      KyrSoftwareConfiguration* c;
      ~Release() { c->Release(); }
    } release{configuration};
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration);
      several.skin->CutAndLink(one.skin.get(), edges);
    });
  } catch (const KyrTopOpInError& error) {
    raised = error.GetMessageId();
    diagnoses = error.GetDiagnosisCount();
    // The scar's body and the cut edges' body are completed, ready to be saved.
    const KyrListPtrKyrOrxDiagnosis& list = error.GetDiagnosisList();
    KyrListPtrKyrBody located, inputs, contexts;
    if (list.Size() == 1) list[1]->GetLocationWithInputBodies(located, inputs, contexts);
    for (const KyrListPtrKyrBody* bodies : {&located, &inputs})
      for (int i = 1; i <= bodies->Size(); ++i) {
        KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody((*bodies)[i]);
        if (body && body->HasBeenCompletedAsNoMoreModifiable()) ++completedBodies;
      }
  }
  EXPECT_EQ(raised, "TopObInBoolMissedConfusion_ERR_4507");
  EXPECT_EQ(diagnoses, 1);
  EXPECT_EQ(completedBodies, 2) << "both bodies of the diagnosis are completed";
  EXPECT_EQ(cutEdge->GetTwinData(), nullptr) << "the cut edge's twin data are cleaned";
  EXPECT_EQ(several.skin->GetScar().GetCount(), 0);
  EXPECT_EQ(one.skin->GetSharedFaces().GetCount(), 1) << "the far face stays whole";
}

}  // namespace

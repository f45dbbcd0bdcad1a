// The services of the bounding face to the shell and skin steps: whether its confusions cover
// it, a skin of its own, another face taking its place in its shells, the boundary healer's
// propagation and the angle of two faces at a vertex.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModelDump.h"
#include "KyrVqBody.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrSubdTest::CodeOf;

std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrSubdBoundingFace* face) {
  std::vector<KyrSubdBoundingEdge*> edges;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && edges.size() < 100;) {
      edges.push_back(e);
      e = loop->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
  }
  return edges;
}

class KyrSubdBoundingFaceServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(7, 7, 7));
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  KyrSubdBoundingFace* A(int i) { return a_.faces[i]->GetSubdFace(); }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

// ---- Whether the confusions cover the face ------------------------------------------------

// A face covered by a confusion is totally confused unless one of its cuttings has fewer than
// two confusion limits: such a cutting crosses the face outside the confusion.
TEST_F(KyrSubdBoundingFaceServicesTest, IsTotallyConfused_ByContentsAndLimitsOfItsCuttings) {
  struct Row {
    const char* name;
    bool confusion;
    std::vector<int> limitsPerCutting;
    KyrSubdBoolean expected;
  };
  const Row rows[] = {
      {"no confusion", false, {}, KyrSubdBooleanFalse},
      {"confusion without cutting", true, {}, KyrSubdBooleanTrue},
      {"cutting between two limits", true, {2}, KyrSubdBooleanTrue},
      {"cutting with one limit", true, {1}, KyrSubdBooleanFalse},
      {"second cutting without limit", true, {2, 0}, KyrSubdBooleanFalse},
      {"two limited cuttings", true, {2, 2}, KyrSubdBooleanTrue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdBoundingFace* face = A(0);
    KyrSubdTest::Occurrence confusion("confusion", 2);
    if (row.confusion) face->LinkIsoDimContent(&confusion, 0);
    std::vector<std::unique_ptr<KyrSubdIntersectionEdge>> cuttings;
    std::vector<std::unique_ptr<KyrSubdConfusionLimitEdge>> limits;
    for (int count : row.limitsPerCutting) {
      cuttings.push_back(std::make_unique<KyrSubdIntersectionEdge>());
      for (int corner = 0; corner < count; ++corner) {
        limits.push_back(std::make_unique<KyrSubdConfusionLimitEdge>());
        cuttings.back()->LinkConfusionLimit(corner, limits.back().get());
      }
      face->LinkLowerDimContent(cuttings.back().get(), 0);
    }
    EXPECT_EQ(face->IsTotallyConfused(), row.expected);
    for (auto& cutting : cuttings) {
      face->UnlinkLowerDimContent(cutting.get(), 0);
      for (int corner = 0; corner < 4; ++corner) cutting->DetachConfusionLimit(corner);
    }
    if (row.confusion) face->UnlinkIsoDimContent(&confusion, 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A cutting content that is not an edge holds no intersection edge: an internal error.
TEST_F(KyrSubdBoundingFaceServicesTest, IsTotallyConfused_ACuttingWithoutIntersectionEdge) {
  KyrSubdBoundingFace* face = A(0);
  KyrSubdTest::Occurrence confusion("confusion", 2);
  KyrSubdTest::Occurrence vertex("vertex", 0);
  face->LinkIsoDimContent(&confusion, 0);
  face->LinkLowerDimContent(&vertex, 0);
  EXPECT_EQ(CodeOf([&] { face->IsTotallyConfused(); }), 0x2000du);
  face->UnlinkLowerDimContent(&vertex, 0);
  face->UnlinkIsoDimContent(&confusion, 0);
}

// ---- A skin of its own --------------------------------------------------------------------

// The face leaves a two-face skin for a new one on a new component of the composite shell
// (orientation 1); the old skin loses it and its scar edges; every edge of the face is a scar
// of the new skin, counted once.
TEST_F(KyrSubdBoundingFaceServicesTest, CreateOwnIntersectionSkin_MovesTheFaceAndItsScar) {
  KyrSubdBoundingFace* face = A(2);
  KyrSubdIntersectionSkin old;
  old.AddBoundingFace(A(0), KyrSubdBooleanTrue);
  old.AddBoundingFace(face, KyrSubdBooleanFalse);
  KyrSubdCompositeShell composite;
  std::vector<KyrSubdEdgeCurve*> curves;
  for (KyrSubdBoundingEdge* e : EdgesOf(face)) {
    curves.push_back(e->CastToEdgeCurve());
    curves.back()->BecomeTwin(1);
  }
  ASSERT_EQ(curves.size(), 4u);
  old.SetScarEdgeCurve(curves[0], 1);
  ASSERT_EQ(curves[0]->GetScarCount(), 1);

  std::unique_ptr<KyrSubdIntersectionSkin> own(face->CreateOwnIntersectionSkin(&composite));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(face->GetShared(), own.get());
  EXPECT_EQ(face->GetOriVsShared(), KyrSubdBooleanFalse);
  ASSERT_EQ(old.GetSharedFaces().GetCount(), 1);
  EXPECT_EQ(old.GetSharedFaces()[0], A(0));
  EXPECT_EQ(old.GetScar().GetCount(), 0);
  ASSERT_EQ(own->GetSharings().GetCount(), 1);
  KyrSubdComponentShell* component = own->GetSharings()[0];
  EXPECT_EQ(component->GetOwner(), &composite);
  EXPECT_EQ(own->GetScar().GetCount(), 4);
  for (KyrSubdEdgeCurve* curve : curves) EXPECT_EQ(curve->GetScarCount(), 1);
  EXPECT_TRUE(NoOwedMemberMet());

  // The skin's removal from its scar leaves the twin data naming it: they forget it before the
  // skin dies, or the factory's close reads it through them.
  for (KyrSubdEdgeCurve* curve : curves) {
    own->SetScarEdgeCurve(curve, -1);
    curve->TakeOffScarIS(own.get());
    curve->SetShared(nullptr);
  }
  composite.RemoveComponent(component);
  own->RemoveComponentShell(component);
  delete component;
  face->SetShared(nullptr);
  A(0)->SetShared(nullptr);
}

// No composite shell, or an edge that carries no twin data, is an internal error.
TEST_F(KyrSubdBoundingFaceServicesTest, CreateOwnIntersectionSkin_Refusals) {
  KyrSubdBoundingFace* face = A(1);
  EXPECT_EQ(CodeOf([&] { face->CreateOwnIntersectionSkin(nullptr); }), 0x2000du);
  EXPECT_EQ(face->GetShared(), nullptr);
}

// ---- Another face in its place --------------------------------------------------------------

// The replacing face enters every shell of the face with the orientation given against this
// face's side in it (2: this face's side), and this face leaves it.
TEST_F(KyrSubdBoundingFaceServicesTest, ReplaceInShells_ByOrientation) {
  struct Row {
    KyrSubdBoolean given;
    short stored;
  };
  const Row rows[] = {{KyrSubdBooleanTrue, 1}, {KyrSubdBooleanFalse, -1}, {KyrSubdBooleanUnset, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.given);
    KyrTestBrep brep(factory_);
    KyrTestBrep::Solid cube = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    KyrSubdBoundingFace* face = cube.faces[0]->GetSubdFace();
    KyrSubdBoundingFace* replacing = b_.faces[0]->GetSubdFace();
    KyrSubdIntersectionSkin skin;
    skin.AddBoundingFace(face, KyrSubdBooleanTrue);
    ASSERT_EQ(face->GetUpwardTopology().GetCount(), 1);
    KyrVqShell* held = cube.shells[0];
    face->ReplaceInShells(replacing, row.given);
    ASSERT_EQ(held->GetNbFaces(), 6);
    bool found = false;
    for (int p = 1; p <= held->GetNbFaces(); ++p) {
      short orientation = 0;
      KyrVqCell* cell = held->GetCellImpl(p, &orientation);
      EXPECT_NE(cell, cube.faces[0]);
      if (cell == b_.faces[0]) {
        found = true;
        EXPECT_EQ(orientation, row.stored);
      }
    }
    EXPECT_TRUE(found);
    face->SetShared(nullptr);
    held->UnlinkFace(replacing, 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A dead occurrence, or a face without shared skin, is an internal error.
TEST_F(KyrSubdBoundingFaceServicesTest, ReplaceInShells_Refusals) {
  EXPECT_EQ(CodeOf([&] { A(0)->ReplaceInShells(nullptr, KyrSubdBooleanTrue); }), 0x2000du);
  KyrTestBrep brep(factory_);
  KyrTestBrep::Solid cube = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  EXPECT_EQ(CodeOf([&] {
              cube.faces[0]->GetSubdFace()->ReplaceInShells(b_.faces[0]->GetSubdFace(),
                                                            KyrSubdBooleanTrue);
            }),
            0x2000du);
}

// ---- The boundary healer's propagation ------------------------------------------------------

// Around a face whose neighbours' boundaries cross nothing, found holds the face alone and
// visited the face and each face of the shell met around it, once.
TEST_F(KyrSubdBoundingFaceServicesTest, PropagateBoundaryCheck_SoundNeighboursAreOnlyVisited) {
  for (int repair : {0, 1}) {
    SCOPED_TRACE(repair);
    KyrSubdArrayFaceP found;
    KyrSubdArrayFaceP visited;
    // The repair works on the cells of a boolean session.
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      A(0)->PropagateBoundaryCheck(a_.shells[0], &found, &visited, repair);
    });
    ASSERT_EQ(found.GetCount(), 1);
    EXPECT_EQ(found[0], A(0));
    EXPECT_EQ(visited[0], A(0));
    EXPECT_GE(visited.GetCount(), 5);
    for (int i = 0; i < visited.GetCount(); ++i) {
      EXPECT_EQ(visited.Find(visited[i]), i);
      EXPECT_FALSE(visited[i]->CastToBoundingFace()->HasCuttings() == KyrSubdBooleanTrue);
    }
  }
  KyrSubdArrayFaceP some;
  EXPECT_EQ(CodeOf([&] { A(0)->PropagateBoundaryCheck(nullptr, &some, &some, 0); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { A(0)->PropagateBoundaryCheck(a_.shells[0], nullptr, &some, 0); }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Normals at a vertex ------------------------------------------------------------------

// Two faces of one box meeting at an edge are square to each other; a face against itself
// gives 1.
TEST_F(KyrSubdBoundingFaceServicesTest, DotNormalsAtVertex_SquareFacesAndTheFaceItself) {
  KyrSubdBoundingFace* bottom = A(0);
  KyrSubdBoundingEdge* edge = EdgesOf(bottom)[0];
  KyrVqEdge* model = edge->GetVqEdge();
  ASSERT_NE(model, nullptr);
  KyrSubdBoundingFace* neighbour = nullptr;
  for (int i = 1; i < 6 && !neighbour; ++i)
    for (KyrSubdBoundingEdge* e : EdgesOf(A(i)))
      if (e->GetVqEdge() == model) neighbour = A(i);
  ASSERT_NE(neighbour, nullptr);
  EXPECT_NEAR(bottom->DotNormalsAtVertex(neighbour, model), 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(bottom->DotNormalsAtVertex(bottom, model)), 1.0, 1e-9);
  EXPECT_EQ(CodeOf([&] { bottom->DotNormalsAtVertex(nullptr, model); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { bottom->DotNormalsAtVertex(neighbour, nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

using KyrTestModelDump::FilesIn;
using KyrTestModelDump::ReadDump;
using KyrTestModelDump::ScopedDirectory;
using KyrTestModelDump::ScopedSetting;
using KyrTestModelDump::SettingFor;

// ---- Copies ---------------------------------------------------------------------------------

// A face whose loops are none of them outer has nothing to copy: null, and the target body
// stays empty. Missing bodies are an internal error.
TEST_F(KyrSubdBoundingFaceServicesTest, DuplicateWithoutOuterLoops_NoOuterLoopCopiesNothing) {
  KyrVqBody* target = second_.Body();
  const int before = target->GetNbDomains();
  EXPECT_EQ(A(0)->DuplicateWithoutOuterLoops(first_.Body(), target), nullptr);
  EXPECT_EQ(target->GetNbDomains(), before);
  EXPECT_EQ(CodeOf([&] { A(0)->DuplicateWithoutOuterLoops(nullptr, target); }), 0x2000du);
  EXPECT_EQ(CodeOf([&] { A(0)->DuplicateWithoutOuterLoops(first_.Body(), nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two faces of one shell saved while the face/face switch is on: one dump holding one body
// whose one shell holds both faces, with the trace naming both; with the switch off nothing is
// written.
TEST_F(KyrSubdBoundingFaceServicesTest, SaveFacesForDebug_TwoFacesOfOneShellInOneBody) {
  ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  {
    ScopedSetting off(nullptr);
    A(0)->SaveFacesForDebug(A(1), a_.shells[0], a_.shells[0]);
    EXPECT_TRUE(FilesIn(directory.Path()).empty());
  }
  ScopedSetting on(SettingFor(directory.Path(), {"InterTopoFaceFace"}).c_str());
  A(0)->SaveFacesForDebug(A(1), a_.shells[0], a_.shells[0]);
  ASSERT_EQ(FilesIn(directory.Path()), std::vector<std::string>{"InterTopoFaceFace.NOrx"});
  KyrGeoFactory reading;
  std::vector<KyrOrxObject*> roots = ReadDump(directory.Path() / "InterTopoFaceFace.NOrx", reading);
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetNbDomains(), 1);
  KyrVqDomain* domain = (*body->GetDomains())[0];
  KyrVqShell* shell = domain ? domain->CastToShell() : nullptr;
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetNbFaces(), 2);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces of two shells go into two bodies of one dump.
TEST_F(KyrSubdBoundingFaceServicesTest, SaveFacesForDebug_FacesOfTwoShellsInTwoBodies) {
  ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  ScopedSetting on(SettingFor(directory.Path(), {"InterTopoFaceFace"}).c_str());
  A(0)->SaveFacesForDebug(b_.faces[0]->GetSubdFace(), a_.shells[0], b_.shells[0]);
  KyrGeoFactory reading;
  std::vector<KyrOrxObject*> roots = ReadDump(directory.Path() / "InterTopoFaceFace.NOrx", reading);
  EXPECT_EQ(roots.size(), 2u);
  EXPECT_EQ(CodeOf([&] { A(0)->SaveFacesForDebug(nullptr, a_.shells[0], a_.shells[0]); }),
            0x2000du);
}

}  // namespace

#pragma once

// What the record tests of the cutting, sewing, lay-down, clash and construction loaders share:
// one small scene per operator (the bodies it needs, made in one factory), the operator made on
// it with its options set away from their defaults, and its input record as written by the
// operator itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrConstructionRecordsFixture.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrPositionPtFaceOperatorCx3.h"
#include "KyrPositionPtVolOperatorImpl.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTopBooleanTrimOrx.h"
#include "KyrTopClashOperatorExt.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopData.h"
#include "KyrTopEdgePropagationCx3.h"
#include "KyrTopLayDownWiresOnShellOrx.h"
#include "KyrTopLumpFromShells.h"
#include "KyrTopPositionPtFaceOperator.h"
#include "KyrTopPropagationFaceOrx.h"
#include "KyrTopRelimitByVolumeImpl.h"
#include "KyrTopRelimitByVolumeOrx.h"
#include "KyrTopSewSkinImpl.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrTopSharpness.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopModify.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace KyrLoaderRecords {

using namespace KyrConstructionRecords;

/// One operator on its scene. The scene's bodies live in `factory`; the operator is released
/// with the scene.
class Scene {
 public:
  Scene() : configuration_(new KyrSoftwareConfiguration()), journal_(configuration_) {}
  ~Scene() {
    if (op_) op_->Release();
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  KyrGeoFactory& Factory() { return factory_; }
  KyrTopData Data() { return KyrTopData(configuration_, &journal_); }
  KyrTestBrep& NewBrep() {
    breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
    return *breps_.back();
  }
  KyrTopOperator* Op() const { return op_; }
  void SetOp(KyrTopOperator* op) { op_ = op; }
  /// The operator's own input record.
  std::vector<uint8_t> Record() {
    KyrOrxStream out;
    Begin(out);
    op_->WriteInput(out);
    return out.EndWrite();
  }
  /// The common section of the operator's record followed by what `own` writes.
  std::vector<uint8_t> CommonThen(const std::function<void(KyrOrxStream&)>& own) {
    KyrOrxStream out;
    Begin(out);
    op_->KyrTopOperator::WriteInput(out);
    own(out);
    return out.EndWrite();
  }

  // What the scenes keep for the checks.
  KyrVqBody* first = nullptr;
  KyrVqBody* second = nullptr;
  KyrTestBrep::Solid solid;
  std::vector<short> orientations;

 private:
  KyrSoftwareConfiguration* configuration_;
  KyrOrxJournalList journal_;
  KyrGeoFactory factory_;
  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
  KyrTopOperator* op_ = nullptr;
};

/// The unit square of the plane x = `x` as the one face of a shell of the body of `brep`.
inline KyrVqFace* Lid(KyrTestBrep& brep, double x) {
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(0, 1, 0),
                                  KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  return face;
}

inline KyrBody* Itf(KyrVqBody* body) {
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}
inline KyrCell* CellOf(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

// The scenes, one per operator.

/// Two overlapping boxes trimmed with a selection in every list.
inline void TrimScene(Scene& s) {
  KyrTestBrep& a = s.NewBrep();
  KyrTestBrep& b = s.NewBrep();
  s.solid = a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  KyrTestBrep::Solid other = b.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  s.first = a.Body();
  s.second = b.Body();
  auto* op = new KyrTopBooleanTrimOrx(&s.Factory(), s.Data(), a.BodyItf(), b.BodyItf());
  s.SetOp(op);
  // Each list of a pair holds as many cells as the other, as a run asks.
  KyrListPtrKyrCell* lists[6];
  for (int l = 0; l < 6; ++l) {
    lists[l] = new KyrListPtrKyrCell();
    lists[l]->Append(CellOf(l % 2 ? other.faces[l] : s.solid.faces[l]));
  }
  auto* remove = new KyrRawCollint();
  remove->Append(2);
  remove->Append(7);
  auto* keep = new KyrRawCollint();
  keep->Append(5);
  op->SetCells(lists[0], lists[1], lists[2], lists[3], remove, lists[4], lists[5], keep);
  op->TakeListsOwnership();
}

/// An open shell relimited by a box, every option away from its default.
inline void RelimitScene(Scene& s) {
  KyrTestBrep& box = s.NewBrep();
  KyrTestBrep& shell = s.NewBrep();
  box.MakeClosedBox(KyrMathPoint(0.5, -1, -1), KyrMathPoint(2, 2, 2));
  shell.MakeOpenShell();
  s.first = shell.Body();
  s.second = box.Body();
  KyrTopData data = s.Data();
  auto* op = static_cast<KyrTopRelimitByVolumeImpl*>(
      KyrCreateRelimitByVolume(&s.Factory(), &data, shell.BodyItf(), box.BodyItf()));
  s.SetOp(op);
  op->SetCheckJournal(true);
  op->SetComputationOfBoundary(true);
  op->SetSelectionType(13);
  op->SetJournalMode(1);
}

/// A wire laid down on a closed cube, with a target shell and two covered faces.
inline void LayDownScene(Scene& s) {
  KyrTestBrep& cube = s.NewBrep();
  KyrTestBrep& wires = s.NewBrep();
  s.solid = cube.MakeClosedCube();
  KyrVqWire* wire = wires.Body()->CreateWireInContainer();
  wire->AddCellImpl(wires.Edge(KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)), 1);
  wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  s.first = cube.Body();
  s.second = wires.Body();
  KyrTopData data = s.Data();
  auto* op = static_cast<KyrTopLayDownWiresOnShellOrx*>(
      KyrCreateLayDownWiresOnShell(&s.Factory(), &data, nullptr, wires.BodyItf(), cube.BodyItf()));
  s.SetOp(op);
  op->SetTolerance(2.0 * KyrSubdGetLayDownTolerance());
  op->SetCheckLayDown(1);
  op->SetSimplificationMode(1);
  op->SetRemoveArtefacts(1);
  op->SetComputeOrientations(1);
  op->SetTargetShell(static_cast<KyrShell*>(s.solid.shells[0]->GetInterface()));
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(s.solid.faces[0]->GetInterface()));
  faces.Append(static_cast<KyrFace*>(s.solid.faces[1]->GetInterface()));
  op->SetCoveredFaces(faces);
}

/// A cube modified in place with an external body and an external face.
inline void ModifyScene(Scene& s) {
  KyrTestBrep& inside = s.NewBrep();
  KyrTestBrep& external = s.NewBrep();
  s.solid = inside.MakeClosedCube();
  KyrTestBrep::Solid other = external.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
  s.first = inside.Body();
  s.second = external.Body();
  KyrTopModify* op = KyrCreateModify(inside.BodyItf(), s.Data(), 2);
  s.SetOp(op);
  op->AddExternalBody(external.BodyItf());
  op->AddExternalTopology(CellOf(other.faces[0]));
}

/// The shells of an open shell body closed into lumps.
inline void LumpScene(Scene& s) {
  KyrTestBrep& shells = s.NewBrep();
  shells.MakeOpenShell();
  s.first = shells.Body();
  s.SetOp(KyrCreateTopLumpFromShells(&s.Factory(), s.Data(), shells.BodyItf()));
}

/// The clash of a box inside another, asking for the intersection without volume inclusion.
inline void ClashScene(Scene& s) {
  KyrTestBrep& a = s.NewBrep();
  KyrTestBrep& b = s.NewBrep();
  a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  a.Body()->Freeze();
  b.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(2, 2, 2));
  b.Body()->Freeze();
  s.first = a.Body();
  s.second = b.Body();
  KyrTopClashOperator* op =
      KyrCreateTopClashOperator(&s.Factory(), s.Data(), a.BodyItf(), b.BodyItf());
  s.SetOp(op);
  op->SetTestOnly(true);
  op->SetClashMode(0);
}

/// A square sewn across a closed cube, with every option of the record set and an edge of the
/// square mapped onto the cube's first face; without `options`, with the defaults only.
inline void SewScene(Scene& s, bool options = true) {
  KyrTestBrep& trimming = s.NewBrep();
  KyrTestBrep& skin = s.NewBrep();
  s.solid = trimming.MakeClosedCube();
  Lid(skin, 0.5);
  s.first = trimming.Body();
  s.second = skin.Body();
  KyrTopData data = s.Data();
  KyrTopSewSkin* op = KyrCreateSewSkin(&s.Factory(), &data, trimming.BodyItf(), skin.BodyItf());
  s.SetOp(op);
  if (!options) return;
  op->SetCheckJournal(1);
  op->SetSelectionSide(0);
  op->SetSimplificationMode(0);
  SetSewSkinDisableGeometricProjection(op, 1);
  op->LogDeletionOnImmersedEdges(1);
  op->SetTolerance(0.002);
  op->SetLiveMode(1);
  auto* edge = static_cast<KyrEdge*>(
      skin.Edge(KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, 1, 0))->GetInterface());
  op->SetEdgeMapping(edge, CellOf(s.solid.faces[0]));
}

/// The chain of edges of a closed cube from an edge of its top face, that face as reference,
/// C1 with tolerances of their own.
inline void EdgePropagationScene(Scene& s) {
  KyrTestBrep& cube = s.NewBrep();
  s.solid = cube.MakeClosedCube();
  s.first = cube.Body();
  auto* edge = static_cast<KyrEdge*>(
      cube.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1))->GetInterface());
  KyrTopData data = s.Data();
  KyrTopEdgePropagation* op =
      KyrCreateTopEdgePropagation(&s.Factory(), &data, cube.BodyItf(), edge);
  s.SetOp(op);
  op->SetReferenceFace(static_cast<KyrFace*>(s.solid.faces[1]->GetInterface()), -1);
  op->SetContinuity(1);
  op->SetTolerance(0, 0.002);
  op->SetTolerance(1, 0.02);
  op->SetTolerance(2, 0.9);
}

/// The position of a point inside a closed cube against its faces (`faces`, with the
/// topological data) or its volume (without).
inline void PositionScene(Scene& s, bool faces) {
  KyrTestBrep& cube = s.NewBrep();
  s.solid = cube.MakeClosedCube();
  s.first = cube.Body();
  KyrTopData data = s.Data();
  const KyrMathPoint point(0.5, 0.25, 0.75);
  if (!faces) {
    s.SetOp(KyrCreatePositionPtVolOperator(
        &s.Factory(), point, static_cast<KyrVolume*>(s.solid.volumes[0]->GetInterface())));
    return;
  }
  std::vector<KyrFace*> list;
  for (KyrVqFace* face : s.solid.faces) list.push_back(static_cast<KyrFace*>(face->GetInterface()));
  s.orientations.assign(list.size(), -1);
  s.SetOp(KyrCreatePositionPtVolOperator(&s.Factory(), &data, point, list.data(),
                                         static_cast<int>(list.size()), s.orientations.data()));
}

/// The faces of a closed cube whose vertical edges are smooth, propagated from the side face
/// y = 0; with `options`, every option of the record set as well.
inline void PropagationScene(Scene& s, bool options) {
  KyrTestBrep& cube = s.NewBrep();
  s.solid = cube.MakeClosedCube();
  s.first = cube.Body();
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    KyrVqEdge* edge = cube.Edge(KyrMathPoint(x, y, 0), KyrMathPoint(x, y, 1));
    KyrFace* faces[2] = {nullptr, nullptr};
    int found = 0;
    for (KyrVqFace* face : s.solid.faces)
      if (KyrTestBrep::PLineOf(edge, face) && found < 2)
        faces[found++] = static_cast<KyrFace*>(face->GetInterface());
    edge->SetSharpness(faces[0], faces[1], KyrTopSharpness::kSmooth, 0, nullptr, 0.0);
  }
  auto face = [&](int i) { return static_cast<KyrFace*>(s.solid.faces[i]->GetInterface()); };
  KyrListPtrKyrFace start;
  start.Append(face(2));
  KyrTopData data = s.Data();
  KyrTopPropagationFace* op = KyrCreatePropagationFace(&s.Factory(), &data, cube.BodyItf(), &start);
  s.SetOp(op);
  if (!options) return;
  KyrRawCollint choices;
  choices.Append(1);
  op->SetChoicesOfPropagation(&choices);
  op->SetComplementaryMode(1);
  op->SetPropagateOnSharpEdgesUsingConvexity(1);
  KyrListPtrKyrFace stopping, allowed;
  stopping.Append(face(0));
  for (int i = 2; i < 6; ++i) allowed.Append(face(i));
  op->SetStoppingFaces(stopping);
  KyrListPtrKyrEdge edges;
  edges.Append(static_cast<KyrEdge*>(
      cube.Edge(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1))->GetInterface()));
  op->SetStoppingEdges(edges);
  op->SetAllowedFaces(allowed);
  op->SetCellManifoldCreationRule(1, 1);
  op->SetStoppedByImprintEdge(1);
}

/// The unit square of the plane z = 0 from x = `x` as the one face of a shell of `brep`'s body.
inline void Skin(KyrTestBrep& brep, double x) {
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
}

/// The compatible fusion of two overlapping skins; with `options`, non-manifold results
/// authorised and every option of the record set.
inline void CompatibleScene(Scene& s, bool options) {
  KyrTestBrep& a = s.NewBrep();
  KyrTestBrep& b = s.NewBrep();
  Skin(a, 0);
  Skin(b, 0.5);
  s.first = a.Body();
  s.second = b.Body();
  KyrTopData data = s.Data();
  KyrListPtrKyrBody bodies;
  bodies.Append(a.BodyItf());
  bodies.Append(b.BodyItf());
  KyrTopCompatible* op = options ? KyrCreateCompatibleForWuz(&s.Factory(), &data, bodies)
                                 : KyrCreateCompatibleForOrx(&s.Factory(), &data, bodies);
  s.SetOp(op);
  if (!options) return;
  op->SetImprintFollowUpMode(true);
  op->SetSuppressMode(1);
  op->SetVolumeJournalMode(true);
}

/// Three points positioned against the bottom face of a closed cube: inside, outside and on its
/// boundary; with `tolerance`, a tolerance of the caller's.
inline void PointsOnFaceScene(Scene& s, bool tolerance) {
  KyrTestBrep& cube = s.NewBrep();
  s.solid = cube.MakeClosedCube();
  s.first = cube.Body();
  const KyrSurParam points[3] = {KyrSurParam(0.5, 0.5), KyrSurParam(2.0, 2.0),
                                 KyrSurParam(0.0, 0.5)};
  KyrTopData data = s.Data();
  KyrTopPositionPtFaceOperator* op = KyrCreateTopPositionPtFaceOperator(
      &s.Factory(), &data, 3, points, static_cast<KyrFace*>(s.solid.faces[0]->GetInterface()));
  s.SetOp(op);
  if (tolerance) op->SetTolerance(0.002);
}

}  // namespace KyrLoaderRecords

// The scar of a skin seen as a whole: its trace check, the diagnosis of a scar whose IN and OUT
// pieces do not match, the release of its twins once the skin is done with, and the undoing of
// the skin's cut marks.

#include <algorithm>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrReadOnce.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdCutting.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdMultiVolume_DisconnectShared.h"
#include "KyrVqBody.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrListTypes.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVq_NOrx.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

constexpr const char* kIncompleteCut = "TopObInBoolIncompleteCut_ERR_4503";
constexpr const char* kImpossibleCut = "TopObInBoolImpossibleCut_ERR_4512";
constexpr const char* kObjectsCatalog = "KyrTopologicalObjects";

// The scar edge at `i`; an empty or dead slot raises 0x2000d.
KyrSubdEdgeCurve* ScarEdgeAt(KyrSubdArrayEdgeCurveP& scar, int i) {
  KyrSubdEdgeCurve* edge = scar[i];
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  return edge;
}

// The position of a scar edge against the 3D disconnector, 0 without twin data.
int ScarPosition(KyrSubdEdgeCurve* edge) {
  KyrSubdTwinEdgeData* data = edge->GetTwinData();
  return data ? static_cast<int>(data->GetPositionVs3DDisconnector()) : 0;
}

// The tag of the model face of an engine face, 0 without one.
unsigned FaceTag(KyrSubdBoundingFace* face) {
  KyrVqFace* model = face ? face->GetVqFace() : nullptr;
  return model ? static_cast<unsigned>(model->GetTag()) : 0u;
}

// The twin and boundary-class twin links of `edge` cleaned for `shell`. The skin that the twin
// data name lets the edge go from its scar first, so that no scar keeps an edge whose twin data
// are freed.
void CleanTwinLinks(KyrSubdEdgeCurve* edge, KyrVqShell* shell) {
  if (KyrSubdTwinEdgeData* data = edge->GetTwinData()) {
    if (KyrSubdIntersectionSkin* shared = data->GetShared()) {
      shared->SetScarEdgeCurve(edge, -1);
      data->SetShared(nullptr);
    }
  }
  edge->CleanTwin(KyrSubdBooleanFalse);
  edge->CleanBoundaryClassTwin(shell);
}

// The twin's own link back cleared.
void ClearTwinBack(KyrSubdEdgeCurve* twin) {
  if (twin && twin->GetTwinData()) twin->SetTwin(nullptr);
}

// Calls `visit` with each loop among the located domains of `face`.
template <class Visit>
void EachLoopOf(KyrSubdFace* face, Visit visit) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) visit(loop);
  }
}

// The loops and both side shells of `face` marked untouched.
void UntouchFace(KyrSubdFaceSurface* face) {
  EachLoopOf(face, [](KyrVqLoop* loop) { loop->SetTouched(false); });
  for (KyrVqShell* shell : {face->GetLeftShell(), face->GetRightShell()})
    if (shell) shell->SetTouched(false);
}

// A BOUNDARY face without confused face: the operands touch tangentially where the cut should
// have left a confusion. From the level that reports it, the face is shown in its own body.
[[noreturn]] void ThrowTangentFace(KyrSubdBoundingFace* face, int level) {
  static KyrReadOnce<int> tangentFace;
  const int threshold =
      tangentFace.Get([] { return KyrSubdBooleanThresholdLevel("RelimitByVolume_TangentFaceError"); });
  if (level < threshold) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* body = nullptr;
  KyrSubdFace::ExtractInBody(face, nullptr, &body, nullptr);
  KyrListPtrKyrBody shown;
  if (body) shown.Append(static_cast<KyrBody*>(body->GetInterface()));
  KyrTopOpInError error(kImpossibleCut, kObjectsCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kImpossibleCut, kObjectsCatalog);
  diagnosis->SetLocationWithInputBodies(shown, KyrListPtrKyrBody());
  error.AddDiagnosis(diagnosis);
  KYR_THROW(error);
}

}  // namespace

void KyrSubdIntersectionSkin::CheckScar() {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "   KyrSubdIntersectionSkin::CheckScar : " << KyrOrxEndl;
  Dump();
  out << std::string(43, ' ') << " Position = " << static_cast<int>(_PropagPosiVs3DDisco)
      << KyrOrxEndl;
  out << "         Edges de la cicatrice : " << KyrOrxEndl;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    const int position = ScarPosition(edge);
    if (position != 1 && position != 2 && position != -1 && position != -2)
      KyrSubdBlockThrowInternalError(0x20003);
    KyrVqEdge* model = edge->GetVqEdge();
    out << "            E[" << (i + 1) << "] = " << position << "("
        << (model ? static_cast<unsigned>(model->GetTag()) : 0u) << ")" << KyrOrxEndl;
  }
  out << "   Fin CheckScar." << KyrOrxEndl << KyrOrxEndl;
}

KyrTopOpInError* KyrSubdIntersectionSkin::DiagnoseBadSignature(KyrListPtrKyrBody* saved) {
  KyrSubdArrayEdgeCurveP in;
  KyrSubdArrayEdgeCurveP outs;
  KyrSubdArrayVqEdgeP inClasses;
  KyrSubdArrayVqEdgeP outClasses;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = ScarEdgeAt(_Scar, i);
    const int position = ScarPosition(edge);
    if (position == 1) {
      in.Add(edge);
      inClasses.FindOrAdd(edge->GetVqEdge());
    } else if (position == -1) {
      outs.Add(edge);
      outClasses.FindOrAdd(edge->GetVqEdge());
    }
  }
  // Model edges with IN and OUT pieces, and the others.
  KyrSubdArrayVqEdgeP both;
  KyrSubdArrayVqEdgeP rest;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = ScarEdgeAt(_Scar, i);
    KyrVqEdge* model = edge->GetVqEdge();
    switch (ScarPosition(edge)) {
      case 1:
        (outClasses.Find(model) >= 0 ? both : rest).FindOrAdd(model);
        break;
      case -1:
        (inClasses.Find(model) >= 0 ? both : rest).FindOrAdd(model);
        break;
      case 2:
      case -2:
        rest.FindOrAdd(model);
        break;
      default:
        KyrSubdBlockThrowInternalError(0x20003);
    }
  }
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "Bad geometric intersection signature.\n";
  out << "The IS[" << _Id << "]scar has " << _Scar.GetCount() << " edges, " << in.GetCount()
      << " IN and " << outs.GetCount() << " OUT.\n";
  KyrSubdArrayEdgeCurveP* reported = &_Scar;
  if (in.GetCount() == outs.GetCount()) {
    out << "Same number of IN and OUT, can't really help!\n";
    out << "Try the following faces:\n";
  } else {
    reported = in.GetCount() < outs.GetCount() ? &in : &outs;
  }
  for (int i = 0; i < reported->GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = (*reported)[i];
    KyrSubdBoundingFace* face = edge->RetrieveFace();
    if (!face) continue;
    out << "\tFace " << FaceTag(face);
    // The faces across the cut: those of the edge curves on the two sides of the scar edge.
    KyrSubdTwinEdgeData* data = edge->GetTwinData();
    KyrSubdEdgeCurve* right = data ? data->GetRight() : nullptr;
    KyrSubdEdgeCurve* left = data ? data->GetLeft() : nullptr;
    KyrSubdBoundingFace* first = right ? right->RetrieveFace() : nullptr;
    KyrSubdBoundingFace* second = left ? left->RetrieveFace() : nullptr;
    out << " vs face " << FaceTag(first);
    out << (first ? " or face " : " vs face ") << FaceTag(second) << "\n";
  }
  out << std::string(50, '>') << "\n";
  // The two located bodies are copies of the model edges in the geometry factory: the edges cut
  // on both sides, then the others.
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  KyrBody* located[2] = {nullptr, nullptr};
  KyrSubdArrayVqEdgeP* lists[2] = {&both, &rest};
  for (int k = 0; k < 2; ++k) {
    KyrListPtrKyrTopology originals;
    for (int i = 0; i < lists[k]->GetCount(); ++i)
      if (KyrVqEdge* model = (*lists[k])[i])
        originals.Append(static_cast<KyrCell*>(model->GetInterface()));
    KyrListPtrKyrTopology copies;
    KyrSubdBooleanOperators::FullTopologyDuplicationOfList(factory, configuration, originals,
                                                           copies);
    located[k] = KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, copies);
    if (!located[k]) KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrListPtrKyrBody first;
  first.Append(located[0]);
  KyrListPtrKyrBody second;
  second.Append(located[1]);
  auto* error = new KyrTopOpInError(kIncompleteCut, kObjectsCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kIncompleteCut, kObjectsCatalog);
  diagnosis->SetLocationWithInputBodies(first, second);
  error->AddDiagnosis(diagnosis);
  // The two bodies go to the caller's list, when given, for it to show; under the debug switch
  // the list is saved to the model dump.
  if (saved) {
    saved->Append(located[0]);
    saved->Append(located[1]);
  }
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("BadIntersectionSkin")) {
    KyrListPtrKyrIOrxObject objects;
    if (saved) {
      for (int i = 1; i <= saved->Size(); ++i) objects.Append((*saved)[i]);
    } else {
      objects.Append(located[0]);
      objects.Append(located[1]);
    }
    debug->SaveObjects(objects, "", 1);
  }
  return error;
}

void KyrSubdIntersectionSkin::ReleaseScars(int keep, KyrSubdArrayVqEdgeP* edges,
                                           KyrVqShell* shell) {
  KyrSubdArrayEdgeCurveP copied;
  copied.Concat(_Scar);
  _Scar.Reset();
  for (int i = 0; i < copied.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = ScarEdgeAt(copied, i);
    KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanFalse);
    CleanTwinLinks(edge, shell);
    if (keep == 0 && edge->GetScarCount() > 0) edge->TakeOffScarIS(this);
    if (twin && twin->GetScarCount() > 0) ClearTwinBack(twin);
    KyrVqEdge* model = edge->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    if (edges) {
      int curves = 0;
      for (int j = 0; j < occurrences.GetCount(); ++j)
        if (occurrences[j] && occurrences[j]->CastToEdgeCurve()) ++curves;
      if (curves > 2) edges->FindOrAdd(model);
      continue;
    }
    for (int j = 0; j < occurrences.GetCount(); ++j) {
      KyrSubdEdge* other = occurrences[j];
      KyrSubdEdgeCurve* curve = other ? other->CastToEdgeCurve() : nullptr;
      if (!curve || curve == edge || !curve->GetTwinData()) continue;
      if (curve->HasARealTwinEdge() || curve->GetTwinData()->GetShared()) continue;
      CleanTwinLinks(curve, shell);
    }
  }
  if (_AddEdgToSimplify) {
    for (int i = 0; i < _AddEdgToSimplify->GetCount(); ++i) {
      KyrSubdEdgeCurve* edge = ScarEdgeAt(*_AddEdgToSimplify, i);
      KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanFalse);
      CleanTwinLinks(edge, shell);
      ClearTwinBack(twin);
    }
  }
  if (keep == 0) {
    if (_AddEdgToSimplify) _AddEdgToSimplify->Reset();
    return;
  }
  _PasseDroit = KyrSubdBooleanTrue;
  _Scar.Concat(copied);
}

void KyrSubdIntersectionSkin::CleanOtherSkinsTwins() {
  if (_Scar.GetCount() == 0) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrVqEdge* model = ScarEdgeAt(_Scar, i)->GetVqEdge();
    if (!model) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
    for (int j = 0; j < occurrences.GetCount(); ++j) {
      KyrSubdEdge* other = occurrences[j];
      if (!other || other->IsEC() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdEdgeCurve* curve = other->CastToEdgeCurve();
      KyrSubdTwinEdgeData* data = curve->GetTwinData();
      if (!data) continue;
      KyrSubdIntersectionSkin* shared = data->GetShared();
      if (!IsLive(shared)) KyrSubdBlockThrowInternalError(0x2000d);
      if (shared != this) CleanTwinLinks(curve, nullptr);
    }
  }
}

// The cut marks live on the intersection edges of the scar, on the confused faces of a BOUNDARY
// skin and on the cuttings of the scar's model edges and vertices; the volume of the trimming
// shell, when one is known, is marked untouched again.
void KyrSubdIntersectionSkin::Untouch() {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_OptimizeSimplifForNonManifEdge")
                    : 0;
  static KyrReadOnce<int> untouchShells;
  const int untouchLevel = untouchShells.Get(
      [] { return KyrSubdBooleanThresholdLevel("RelimitSkin_EmptyResult_UntouchTrimmingShells"); });

  KyrSubdOccurence* volume = _Container;
  if (volume) volume->UnlinkLowerDimContent(this, 0);

  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = ScarEdgeAt(_Scar, i);
    KyrSubdIntersectionEdge* inter = edge->GetInter();
    if (!inter) continue;
    for (KyrSubdEdge* side : {inter->GetLeft(), inter->GetRight()})
      if (side) side->SetInter(nullptr);
    inter->SetLeft(nullptr);
    inter->SetRight(nullptr);
    if (level < untouchLevel || volume || _PropagPosiVs3DDisco != KyrSubdPositionOut) continue;
    KyrSubdEdgeCurve* twin = edge->GetTwin(KyrSubdBooleanTrue);
    KyrSubdIntersectionSkin* across = twin ? twin->GetShared() : nullptr;
    if (across && across->GetPropagPosiVs3DDisco() == KyrSubdPositionIn) continue;
    KyrSubdOccurence* container = inter->GetContainer();
    KyrSubdFaceSurface* face = container ? container->CastToFaceSurface() : nullptr;
    if (!face) continue;
    KyrVqShell* shell = face->GetLeftShell() ? face->GetLeftShell() : face->GetRightShell();
    KyrSubdUpperDimContainer* federator = shell ? shell->GetFederator() : nullptr;
    if (federator && federator->IsVolume() == KyrSubdBooleanTrue) volume = federator;
  }

  if (_PropagPosiVs3DDisco == KyrSubdPositionBoundary) {
    for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
      KyrSubdBoundingFace* face = _SharedFaces[i];
      if (!IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* confused = face->GetConfusedFace();
      if (!IsLive(confused)) ThrowTangentFace(face, level);
      KyrSubdOccurence* holder = confused->GetContainer();
      KyrSubdFaceSurface* support = IsLive(holder) ? holder->CastToFaceSurface() : nullptr;
      if (!support) KyrSubdBlockThrowInternalError(0x2000d);
      UntouchFace(support);
      face->SetConfusedFace(nullptr);
      confused->SetConfusedFace(nullptr);
      confused->Destroy(nullptr);
      KyrSubdOccurence* gone = confused;
      AddInGlobalGarbageCollectorOrDelete(gone);
      EachLoopOf(face, [](KyrVqLoop* loop) {
        loop->UpdateRefToVertices();
        loop->UpdateMacroPoints();
      });
    }
  }

  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = ScarEdgeAt(_Scar, i);
    KyrVqEdge* model = edge->GetVqEdge();
    if (model) KyrSubdCuttingCleanEdge(model, KyrSubdBooleanTrue);
    for (KyrVqCell* end : {edge->GetStartClass(), edge->GetEndClass()})
      if (KyrVqVertex* vertex = end ? end->CastToVertex() : nullptr)
        KyrSubdCuttingCleanVertex(vertex, KyrSubdBooleanTrue);
  }

  if (volume && volume->IsVolume() == KyrSubdBooleanTrue)
    KyrSubdMultiVolumeWalk::EachShellOf(static_cast<KyrSubdVolume*>(volume),
                                        [](KyrVqShell* shell) { shell->SetTouched(false); });
}

void KyrSubdIntersectionSkin::SetToBeDeleted(int value) { _ToBeDeleted = value; }


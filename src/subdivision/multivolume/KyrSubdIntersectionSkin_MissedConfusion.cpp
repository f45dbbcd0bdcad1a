// The repair of a missed confusion between two skins of the two operands that have the same
// scar: the pair is matched face for face and linked as confused skins, and a treated skin is
// released from its composite shell.

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopOpInError.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"
#include "KyrError.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkinConfused.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kMissedConfusion = "TopObInBoolMissedConfusion_ERR_4507";
constexpr const char* kObjectsCatalog = "KyrTopologicalObjects";

// A body of the topologies that show a failure, its domains made, completed under `name` so
// that it can be saved and read as it stands.
KyrBody* CompletedBodyOf(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                         const KyrListPtrKyrTopology& topologies, const char* name) {
  KyrBody* body =
      KyrSubdBooleanOperators::CreateBodyFromTopologies(factory, configuration, topologies);
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrTopData data(configuration, nullptr);
  vq->Completed(1, name, &data);
  return body;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionSkin::TreatMissedConfusion(KyrSubdIntersectionSkin* other,
                                                              KyrSubdBoolean& cut) {
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  cut = KyrSubdBooleanFalse;
  KyrSubdArrayEdgeCurveP& otherScar = other->GetScar();
  if (_Scar.GetCount() != otherScar.GetCount()) return KyrSubdBooleanFalse;

  // The scars match when every model edge of the other scar is one of this scar's; b0 is the
  // other scar's edge on the model edge of this scar's first edge.
  KyrSubdArrayVqEdgeP classes;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    classes.Add(edge->GetVqEdge());
  }
  KyrSubdEdgeCurve* a0 = _Scar.GetCount() > 0 ? _Scar[0] : nullptr;
  KyrVqEdge* firstClass = a0 ? a0->GetVqEdge() : nullptr;
  KyrSubdEdgeCurve* b0 = nullptr;
  for (int i = 0; i < otherScar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = otherScar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* model = edge->GetVqEdge();
    if (classes.Find(model) < 0) return KyrSubdBooleanFalse;
    if (model == firstClass && !b0) b0 = edge;
  }

  // The inner edges of each skin, the scar's model edges left out.
  KyrSubdArrayEdgeP ownInner;
  KyrSubdArrayEdgeP otherInner;
  DuplicateShellAndCollectLoopEdges(classes, ownInner);
  other->DuplicateShellAndCollectLoopEdges(classes, otherInner);
  const int ownFaces = _SharedFaces.GetCount();
  const int otherFaces = other->GetSharedFaces().GetCount();
  const bool ownEmpty = ownInner.GetCount() == 0;
  const bool otherEmpty = otherInner.GetCount() == 0;

  if (ownEmpty && otherEmpty) {
    if (ownFaces != 1 && otherFaces != 1) KyrSubdBlockThrowInternalError(0x2000d);
    LinkConfusedSkins(other, a0, b0);
    return KyrSubdBooleanTrue;
  }
  if (ownEmpty) {
    if (ownFaces != 1) KyrSubdBlockThrowInternalError(0x2000d);
    cut = KyrSubdBooleanTrue;
    other->CutAndLink(this, otherInner);
    return KyrSubdBooleanTrue;
  }
  if (otherEmpty) {
    if (otherFaces != 1) KyrSubdBlockThrowInternalError(0x2000d);
    cut = KyrSubdBooleanTrue;
    CutAndLink(other, ownInner);
    return KyrSubdBooleanTrue;
  }
  if (ownFaces == 1 || otherFaces == 1) KyrSubdBlockThrowInternalError(0x2000d);
  if (ownFaces != otherFaces) return KyrSubdBooleanFalse;
  const KyrSubdBoolean flattened = FlattenAgainst(other, otherInner, ownInner);
  if (flattened == KyrSubdBooleanTrue) cut = KyrSubdBooleanTrue;
  return flattened;
}

// The single face F of `other` is cut along the inner edges of this skin (reported onto F),
// and each face of this skin is linked, as a one-face confused skin, with the piece of F that
// has the same boundary. A failure shows the scar and the cut edges on two bodies.
void KyrSubdIntersectionSkin::CutAndLink(KyrSubdIntersectionSkin* other,
                                         KyrSubdArrayEdgeP& edges) {
  // 1. This skin has several faces, the other exactly one; both lie on composite shells.
  if (!IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  if (_SharedFaces.GetCount() < 2) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayBoundingFaceP& otherFaces = other->GetSharedFaces();
  if (otherFaces.GetCount() != 1 || !IsLive(otherFaces[0])) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingFace* face = otherFaces[0];
  KyrVqShell* ownShell = RetrieveShell();
  KyrVqShell* otherShell = other->RetrieveShell();
  KyrSubdCompositeShell* ownComposite = ownShell->GetComposite();
  KyrSubdCompositeShell* otherComposite = otherShell->GetComposite();
  if (!ownComposite || !otherComposite) KyrSubdBlockThrowInternalError(0x2000d);

  try {
    otherShell->GetOrientedFaces();
    // 3. Each edge is reported onto F; the image's ends become occurrences of the edge's
    // model vertices, in the order the two orientations against their classes give.
    for (int i = 0; i < edges.GetCount(); ++i) {
      KyrSubdEdge* edge = edges[i];
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
      KyrSubdEdge* adjacent = edge->GetAdjacentEdge(ownShell, 1);
      KyrSubdEdgeCurve* adjacentCurve = adjacent ? adjacent->CastToEdgeCurve() : nullptr;
      if (!curve || !adjacentCurve) KyrSubdBlockThrowInternalError(0x2000d);
      curve->BecomeTwin(1);
      adjacentCurve->BecomeTwin(1);
      KyrSubdOccurence* image = face->KyrSubdOccurence::Report(curve, KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                                             nullptr, KyrSubdBooleanFalse);
      KyrSubdEdge* reported = image ? image->CastToEdge() : nullptr;
      if (!IsLive(reported)) KyrSubdBlockThrowInternalError(0x2000d);
      const KyrSubdBoolean a = curve->GetOriVsClass();
      const KyrSubdBoolean b = reported->GetOriVsClass();
      const int orientation = (a == 1 || a == -1) && (b == 1 || b == -1) ? a * b : 0;
      KyrSubdBoundingVertex* start = curve->GetStart();
      KyrSubdBoundingVertex* end = curve->GetEnd();
      KyrVqVertex* startClass = start ? start->GetVqVertex() : nullptr;
      KyrVqVertex* endClass = end ? end->GetVqVertex() : nullptr;
      if (!startClass || !endClass) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingVertex* imageStart = reported->GetStart();
      KyrSubdBoundingVertex* imageEnd = reported->GetEnd();
      if (!imageStart || !imageEnd) KyrSubdBlockThrowInternalError(0x2000d);
      if (orientation == 1) {
        startClass->LinkOccurence(imageStart);
        endClass->LinkOccurence(imageEnd);
      } else if (orientation == -1) {
        startClass->LinkOccurence(imageEnd);
        endClass->LinkOccurence(imageStart);
      } else {
        KyrSubdBlockThrowInternalError(0x20006);
      }
    }
    // 4. F is cut in pieces that take its place in its shell.
    if (face->IsModifiable() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdArrayOccurenceP pieces;
    if (face->Disconnect(&pieces) != 2) KyrSubdBlockThrowInternalError(0x2000d);
    otherShell->UnlinkFace(face, 0);
    KyrSubdArrayFaceP cut;
    for (int i = 0; i < pieces.GetCount(); ++i) {
      KyrSubdBoundingFace* piece = pieces[i] ? pieces[i]->CastToFaceSurface() : nullptr;
      if (!IsLive(piece) || piece == face) KyrSubdBlockThrowInternalError(0x2000d);
      otherShell->LinkFace(piece, piece->GetOriVsShell(otherShell));
      cut.Add(piece);
    }
    // The isolation takes F out of the other skin's faces too.
    face->Isolate();
    KyrSubdOccurence* collected = face;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    // 5. The scars go; the pieces match this skin's faces one for one.
    TakeOffScars();
    other->TakeOffScars();
    if (_SharedFaces.GetCount() != cut.GetCount()) KyrSubdBlockThrowInternalError(0x2000d);
    // 6. Each face and its piece get one-face skins of their own, linked as confused skins.
    KyrSubdArrayBoundingFaceP own;
    for (int i = 0; i < _SharedFaces.GetCount(); ++i) own.Add(_SharedFaces[i]);
    for (int i = 0; i < own.GetCount(); ++i) {
      KyrSubdBoundingFace* mine = own[i];
      if (!IsLive(mine)) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdFace* found = KyrSubdConfusedSkins::FindFaceWithSameBoundary(mine, cut, nullptr);
      KyrSubdBoundingFace* piece = found ? found->CastToBoundingFace() : nullptr;
      if (!IsLive(piece)) KyrSubdBlockThrowInternalError(0x2000d);
      cut.Remove(found);
      KyrSubdIntersectionSkin* mineSkin = KyrSubdConfusedSkins::CreateOwnSkin(mine, ownComposite);
      KyrSubdIntersectionSkin* pieceSkin =
          KyrSubdConfusedSkins::CreateOwnSkin(piece, otherComposite);
      mineSkin->LinkConfusedSkins(pieceSkin, nullptr, nullptr);
    }
    // 7. The faces live in the new skins.
    _SharedFaces.RemoveAllFrom(0);
  } catch (KyrError& caught) {
    if (KyrTopObjInternalError::IsNotYetBuilt(caught)) throw;
    // 8. The scar and the cut edges are shown on two bodies.
    KyrGeoFactory* factory = GetFactory();
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    KyrSoftwareConfiguration* configuration =
        parameters ? parameters->_SoftwareConfiguration : nullptr;
    KyrListPtrKyrTopology scarEdges;
    for (int i = 0; i < _Scar.GetCount(); ++i) {
      KyrVqEdge* model = _Scar[i] ? _Scar[i]->GetVqEdge() : nullptr;
      auto* cell = model ? static_cast<KyrCell*>(model->GetInterface()) : nullptr;
      if (cell && !scarEdges.Locate(cell)) scarEdges.Append(cell);
    }
    ReleaseScars(0, nullptr, nullptr);
    KyrListPtrKyrTopology cutEdges;
    for (int i = 0; i < edges.GetCount(); ++i) {
      KyrSubdEdge* edge = edges[i];
      if (!edge) continue;
      if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve()) curve->CleanTwin(KyrSubdBooleanFalse);
      KyrVqEdge* model = edge->GetVqEdge();
      auto* cell = model ? static_cast<KyrCell*>(model->GetInterface()) : nullptr;
      if (cell && !cutEdges.Locate(cell)) cutEdges.Append(cell);
    }
    KyrListPtrKyrBody first;
    KyrListPtrKyrBody second;
    first.Append(CompletedBodyOf(factory, configuration, scarEdges,
                                 "KyrSubdIntersectionSkin::CutAndLink"));
    second.Append(CompletedBodyOf(factory, configuration, cutEdges,
                                  "KyrSubdIntersectionSkin::CutAndLink"));
    auto* diagnosis = new KyrOrxDiagnosis(kMissedConfusion, kObjectsCatalog);
    diagnosis->SetLocationWithInputBodies(first, second);
    KyrTopOpInError raised(kMissedConfusion, kObjectsCatalog);
    raised.AddDiagnosis(diagnosis);
    caught.Flush();
    raised.SetSource(__FILE__, __LINE__);
    throw raised;
  }
}

void KyrSubdIntersectionSkin::AddTopologiesToList(KyrListPtrKyrTopology& located) {
  for (int i = 0; i < _SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = _SharedFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrCell* model = face->GetClassItf()) located.Append(model);
  }
}

KyrTopOpInError* KyrSubdIntersectionSkin::DiagnoseMissedConfusion() {
  KyrGeoFactory* factory = GetFactory();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  // The scar's model edges, in order, make the body that shows where the confusion was missed.
  KyrListPtrKyrTopology edges;
  for (int i = 0; i < _Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = _Scar[i];
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    if (KyrVqEdge* model = edge->GetVqEdge()) {
      auto* cell = static_cast<KyrCell*>(model->GetInterface());
      if (!edges.Locate(cell)) edges.Append(cell);
    }
  }
  ReleaseScars(0, nullptr, nullptr);
  KyrBody* body = CompletedBodyOf(factory, configuration, edges,
                                  "KyrSubdMultiVolume::ComputeMissedConfusions");
  KyrListPtrKyrBody shown;
  shown.Append(body);
  auto* error = new KyrTopOpInError(kMissedConfusion, kObjectsCatalog);
  auto* diagnosis = new KyrOrxDiagnosis(kMissedConfusion, kObjectsCatalog);
  diagnosis->SetLocationWithInputBodies(shown, KyrListPtrKyrBody());
  error->AddDiagnosis(diagnosis);
  return error;
}

// A treated skin has exactly one sharing, which goes with the skin's isolation.
void KyrSubdIntersectionSkin::DetachFromComposite() { RemoveSingleComponent(); }

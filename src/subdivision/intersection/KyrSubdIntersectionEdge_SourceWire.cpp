// The wires that an intersection edge's projection sources come from: the one wire all its
// sources' containers lie on, and the wire a face asks for when it walks the edges it was given
// by a projection or a lay-down.

#include <algorithm>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The model wire of `container`, the edge a source was projected from; a container that is no
// edge cannot answer one.
KyrVqWire* WireOf(KyrSubdOccurence* container) {
  KyrSubdEdge* edge = container->CastToEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge->ReturnWire();
}

// The edge an engine edge stands for along an edge domain: the edge it was projected from (the
// container of its confused edge) or the confused-limit or edge curve itself.
KyrSubdEdge* ReferenceOf(KyrSubdEdge* confused) {
  if (confused->IsCE() == KyrSubdBooleanTrue) {
    KyrSubdOccurence* container = confused->GetContainer();
    if (!KyrSubdOccurence::IsLive(container) || !container->CastToEdge())
      KyrSubdBlockThrowInternalError();
    return container->CastToEdge();
  }
  if (confused->IsEC() == KyrSubdBooleanTrue || confused->IsCLE() == KyrSubdBooleanTrue)
    return confused;
  KyrSubdBlockThrowInternalError();
}

// The product of orientations, unset (2) as soon as one of them is.
KyrSubdBoolean Product(int a, int b) {
  if (a == KyrSubdBooleanUnset || b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(a * b);
}

// `kept` absorbs `absorbed` unless they are already one cell.
void MergeInto(KyrVqCell* kept, KyrVqCell* absorbed) {
  if (kept != absorbed) kept->Merge(absorbed, nullptr);
}

// The model vertex of a limit vertex; a limit without one is broken.
KyrVqCell* ModelVertexOf(KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrVqCell* cell = vertex->RetrieveClass();
  if (!cell) KyrSubdBlockThrowInternalError();
  return cell;
}

}  // namespace

// The vertex's point, inverted on the face's surface, carries a new intersection vertex of kind 9
// that joins the vertex's model vertex; the face then positions it: kept on its boundary (1) or
// not (2, the caller isolates it). The model vertex is checked before anything is made, so a
// refusal leaves nothing behind.
int KyrSubdCreateVertexOnFace(KyrSubdVertex* vertex, KyrSubdFace* face,
                              KyrSubdIntersectionVertex*& made) {
  made = nullptr;
  if (!KyrSubdOccurence::IsLive(face) || !KyrSubdOccurence::IsLive(vertex))
    KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = HasFactory() == KyrSubdBooleanTrue ? GetFactory() : nullptr;
  KyrSurface* surface = face->RetrieveSurface();
  KyrVqVertex* model = vertex->GetVqVertex();
  if (!factory || !surface || !model) KyrSubdBlockThrowInternalError();
  // An intersection vertex computes its point from its own support; any other vertex from its
  // point on its edge.
  KyrMathPoint point;
  KyrSubdIntersectionVertex* intersection = vertex->CastToIntersectionVertex();
  if (KyrError* error =
          intersection ? intersection->ComputePoint(point) : vertex->ComputeMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSurParam param;
  if (!surface->InvertPoint(point, param)) KyrSubdBlockThrowInternalError();
  KyrPointOnSurface* onSurface = factory->CreatePointOnSurface(surface, param);
  if (!onSurface) KyrSubdBlockThrowInternalError();
  made = KyrSubdIntersectionVertex::CreateOnPoint(onSurface, nullptr, 9);
  if (!KyrSubdOccurence::IsLive(made)) KyrSubdBlockThrowInternalError();
  model->LinkOccurence(made);
  KyrSubdPosition code = KyrSubdPositionUnset;
  face->Position(made, code);
  return code == KyrSubdPositionBoundary ? 1 : 2;
}

KyrVqWire* KyrSubdIntersectionEdge::RetrieveProjectionWire() {
  if (!_ProjectionSources || _ProjectionSources->GetCount() == 0) return nullptr;
  KyrVqWire* common = nullptr;
  for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
    KyrSubdProjectionData* record = (*_ProjectionSources)[i];
    if (!record) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* source = record->GetConfusedEdge();
    if (!IsLive(source)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* container = source->GetContainer();
    if (!IsLive(container)) KyrSubdBlockThrowInternalError();
    // The first container on no wire, or on another wire than the first one, decides.
    KyrVqWire* wire = WireOf(container);
    if (!wire || (common && wire != common)) return nullptr;
    common = wire;
  }
  return common;
}

KyrVqWire* KyrSubdIntersectionEdge::RetrieveSourceWire() {
  if (KyrVqWire* projected = RetrieveProjectionWire()) return projected;
  // An edge laid down from a wire edge: its linked edge lies in the confused edge that holds
  // the laid part of that edge curve.
  if (!_Inter) return nullptr;
  KyrSubdEdge* confused = _Inter->GetConfusedEdge();
  if (!confused || confused->IsCE() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdOccurence* container = confused->GetContainer();
  if (!container || container->IsEC() != KyrSubdBooleanTrue) return nullptr;
  return WireOf(container);
}

int KyrSubdIntersectionEdge::AbsorbAlongEdgeDomain(KyrSubdBoundingEdge* first) {
  if (!IsLive(first) || !IsLive(_Inter)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = _Inter->GetConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration || !parameters->_CurrentShell)
    KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrSubdEdge* reference = ReferenceOf(confused);
  KyrVqCell* referenceModel = reference->RetrieveClass();
  if (!referenceModel) KyrSubdBlockThrowInternalError();

  // Walk the edge domain from the edge after `first` round to `first` itself, for an
  // intersection edge that lies along the same reference edge.
  KyrSubdIntersectionEdge* found = nullptr;
  KyrSubdBoundingEdge* step = first;
  while (!found) {
    step = step->GetNextInEdgeDomain();
    if (!IsLive(step)) KyrSubdBlockThrowInternalError();
    const bool last = step == first;
    // Only an edge curve records an intersection edge.
    KyrSubdIntersectionEdge* candidate =
        step->IsEC() == KyrSubdBooleanTrue ? step->GetInter() : nullptr;
    bool passed = !candidate || candidate->GetIsoDimContainer() != KyrSubdBooleanTrue;
    KyrSubdEdge* candidateConfused = nullptr;
    KyrSubdEdge* candidateReference = nullptr;
    if (!passed) {
      candidateConfused = candidate->GetConfusedEdge();
      if (!IsLive(candidateConfused)) KyrSubdBlockThrowInternalError();
      candidateReference = ReferenceOf(candidateConfused);
      passed = candidateReference->RetrieveClass() != referenceModel || !candidate->GetInter() ||
               candidate->GetInter()->GetIsoDimContainer() != KyrSubdBooleanFalse;
    }
    if (passed) {
      if (last) return -1;
      continue;
    }
    if (candidate->GetClass() == GetClass()) {
      found = candidate;
      break;
    }
    KyrSubdBoundingVertex* a0 = nullptr;
    KyrSubdBoundingVertex* a1 = nullptr;
    KyrSubdBoundingVertex* b0 = nullptr;
    KyrSubdBoundingVertex* b1 = nullptr;
    first->RetrieveLimitsVsEdgeDomain(a0, a1);
    step->RetrieveLimitsVsEdgeDomain(b0, b1);
    KyrVqCell* firstStart = ModelVertexOf(a0);
    KyrVqCell* firstEnd = ModelVertexOf(a1);
    KyrVqCell* stepStart = ModelVertexOf(b0);
    KyrVqCell* stepEnd = ModelVertexOf(b1);
    KyrVqVertex* referenceStart = static_cast<KyrVqVertex*>(ModelVertexOf(reference->GetStart()));
    KyrVqVertex* referenceEnd = static_cast<KyrVqVertex*>(ModelVertexOf(reference->GetEnd()));
    const double tolerance =
        std::max({static_cast<KyrVqEdge*>(referenceModel)->ComputeGap(parameters->_CurrentShell, 1),
                  referenceStart->ComputeGap(), referenceEnd->ComputeGap()});
    const KyrSubdBoolean orientation =
        Product(Product(confused->GetOriVsClass(), candidateConfused->GetOriVsClass()),
                Product(reference->GetOriVsClass(), candidateReference->GetOriVsClass()));
    KyrSubdBoolean diagnostic = KyrSubdBooleanUnset;
    if (_CreateFlattenedMergedCurve(candidate, orientation, nullptr, KyrSubdBooleanTrue, tolerance,
                                    configuration, diagnostic, nullptr)) {
      MergeInto(firstEnd, stepStart);
      MergeInto(firstStart, stepEnd);
      found = candidate;
      break;
    }
    if (last) return -1;
  }

  KyrSubdIntersectionEdge* linked = found->GetInter();
  if (!IsLive(linked)) KyrSubdBlockThrowInternalError();
  if (linked == this) return 1;
  found->DetachConfusionLimits();
  linked->DetachConfusionLimits();
  KyrSubdEdge* foundConfused = found->GetConfusedEdge();
  if (!IsLive(foundConfused) || !IsLive(GetStart()) || !IsLive(GetEnd()))
    KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean orientation = Product(GetOriVsClass(), foundConfused->GetOriVsClass());
  if (foundConfused->IsCE() == KyrSubdBooleanTrue)
    foundConfused->CastToConfusedEdge()->SetRedondancyReference(KyrSubdBooleanTrue);
  // The ends of this edge are put on its face too, where the face keeps them on its boundary.
  KyrSubdOccurence* container = GetContainer();
  KyrSubdFace* face = container && container->IsFace() == KyrSubdBooleanTrue
                          ? static_cast<KyrSubdFace*>(container)
                          : nullptr;
  for (KyrSubdVertex* end :
       {static_cast<KyrSubdVertex*>(GetStart()), static_cast<KyrSubdVertex*>(GetEnd())}) {
    KyrSubdIntersectionVertex* made = nullptr;
    if (KyrSubdCreateVertexOnFace(end, face, made) == 2) {
      if (!IsLive(made)) KyrSubdBlockThrowInternalError();
      made->IsolateAndDelete();
    }
  }
  if (container) container->UnlinkLowerDimContent(this, 0);
  _InitialOrder = kOrderUnset;
  LinkConfusedEdge(foundConfused, orientation);
  SetContainerDimension(0);
  found->Destroy(nullptr);
  KyrSubdOccurence* garbage = found;
  AddInGlobalGarbageCollectorOrDelete(garbage);
  return 1;
}

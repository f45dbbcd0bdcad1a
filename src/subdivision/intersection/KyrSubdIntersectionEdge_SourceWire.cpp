// The wires that an intersection edge's projection sources come from: the one wire all its
// sources' containers lie on, and the wire a face asks for when it walks the edges it was given
// by a projection or a lay-down.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"

namespace {

// The model wire of `container`, the edge a source was projected from; a container that is no
// edge cannot answer one.
KyrVqWire* WireOf(KyrSubdOccurence* container) {
  KyrSubdEdge* edge = container->CastToEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  return edge->ReturnWire();
}

}  // namespace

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

int KyrSubdIntersectionEdge::AbsorbAlongEdgeDomain(KyrSubdBoundingEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::AbsorbAlongEdgeDomain");
}

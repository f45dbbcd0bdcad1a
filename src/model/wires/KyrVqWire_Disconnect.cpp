// The disconnection of an intersected wire: the model edges under its touched bounding edges
// are disconnected at their cuttings, first at their boundaries, then in their interiors, so
// that the wire's cells are split where other cells cut them.

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqWire.h"

namespace {

// Whether the edge holds cuttings; an answer other than TRUE or FALSE is a broken state.
bool Touched(KyrSubdEdge* edge) {
  const KyrSubdBoolean touched = edge->IsTouched();
  if (touched == KyrSubdBooleanTrue) return true;
  if (touched != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError();
  return false;
}

KyrVqEdge* ModelOf(KyrSubdBoundingEdge* edge) {
  KyrVqCell* cell = edge->GetClass();
  KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError();
  return model;
}

}  // namespace

// Two walks from the wire's current first edge (the interior pass replaces cut edges by their
// pieces): each touched edge's model edge disconnects it with the leader edges of its
// confusion class, at its boundary in the first walk and in its interior in the second. An edge
// replaced by its pieces goes to the garbage collector.
void KyrVqWire::Disconnect() {
  using KyrVqEdgeDomainSubdWalks::DisconnectBoundaryWithLeaders;
  using KyrVqEdgeDomainSubdWalks::DisconnectInteriorWithLeaders;
  using KyrVqEdgeDomainSubdWalks::WalkReplacing;
  if (!KyrSubdOccurence::IsLive(GetFirstEdge())) KyrSubdBlockThrowInternalError();
  KyrSubdArrayEdgeP leaders(4);
  KyrSubdArrayOccurenceP pieces(4);
  WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
    if (!Touched(edge)) return true;
    DisconnectBoundaryWithLeaders(ModelOf(edge), edge, leaders);
    return true;
  });
  WalkReplacing(this, [&](KyrSubdBoundingEdge* edge) {
    if (!Touched(edge)) return true;
    DisconnectInteriorWithLeaders(ModelOf(edge), edge, leaders, pieces);
    return true;
  });
}

// Members of the intersection edge met on the topology intersection of two solids: the interior
// disconnection asked through the occurrence (the edge is cut at its interior vertices as an
// edge curve is, with no confused edges to gather), the orientation against the limit it lies
// on, and the propagation of degenerate vertices after the homogenisation of the cuttings.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"

KyrSubdStatus KyrSubdIntersectionEdge::DisconnectInterior(KyrSubdArrayOccurenceP& pieces) {
  return EdgeDisconnectInterior(pieces, nullptr, nullptr);
}

// An edge lying on an edge of the face's boundary runs along its confused edge or against it;
// an edge inside the face has no limit to be compared with.
KyrSubdBoolean KyrSubdIntersectionEdge::RetrieveOriVsLimit() {
  const KyrSubdBoolean isoDim = GetIsoDimContainer();
  if (isoDim == KyrSubdBooleanFalse) return KyrSubdBooleanUnset;
  if (isoDim != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = GetConfusedEdge();
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean mine = GetOriVsClass();
  const KyrSubdBoolean its = confused->GetOriVsClass();
  if (mine == KyrSubdBooleanUnset || its == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return mine == its ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

KyrError* KyrSubdIntersectionEdge::PropagateDegenerateVertices() {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqCell* first = start->GetClass();
  KyrVqCell* last = end->GetClass();
  if (!first || !last) KyrSubdBlockThrowInternalError();
  if (first != last) return nullptr;
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::PropagateDegenerateVertices (ends on one vertex)");
}

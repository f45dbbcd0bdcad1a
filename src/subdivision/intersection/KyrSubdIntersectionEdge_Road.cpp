// Members of the intersection edge met on the topology intersection of two solids: the interior
// disconnection asked through the occurrence (the edge is cut at its interior vertices as an
// edge curve is, with no confused edges to gather), the orientation against the limit it lies
// on, and the propagation of degenerate vertices after the homogenisation of the cuttings.

#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrVqVertex.h"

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
  // Ends on one model vertex: an edge not longer than the resolution stands for that vertex,
  // and so does every vertex cut on it; a longer one (a closed curve) has nothing to propagate.
  if (ComputeLength() > GetFactoryResolution()) return nullptr;
  KyrSubdArrayOccurenceP* contents = GetLowerDimContents();
  for (int i = 0; contents && i < contents->GetCount(); ++i) {
    KyrSubdOccurence* content = (*contents)[i];
    if (!IsLive(content)) KyrSubdBlockThrowInternalError();
    KyrVqCell* cell = content->GetClass();
    KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
    // The end's model vertex is read each time: a frozen one is absorbed by the other.
    KyrVqCell* endCell = start->GetClass();
    KyrVqVertex* kept = endCell ? endCell->CastToVertex() : nullptr;
    if (!kept) KyrSubdBlockThrowInternalError();
    if (vertex && vertex != kept) KyrSubdMergeVertexCells(kept, vertex);
  }
  return nullptr;
}

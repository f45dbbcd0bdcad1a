/*
 * Reads both free ends of an open wire from its first bounding edge alone: the edge before it in
 * the domain is taken as the last, and the outer limits of these two edges give the end vertices.
 */
#include "KyrSubdOpenWireEnds.h"

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

bool KyrSubdRetrieveOpenWireEnds(KyrVqWire* wire, KyrSubdOpenWireEnds& ends) {
  if (wire->IsClosed()) return false;
  if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  KyrSubdBoundingEdge* last = first ? first->GetPreviousInEdgeDomain() : nullptr;
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(last))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start = nullptr;
  // Receives the inner limit of each extreme edge, which plays no part in the result.
  KyrSubdBoundingVertex* unused = nullptr;
  first->RetrieveLimitsVsEdgeDomain(start, unused);
  KyrSubdBoundingVertex* end = nullptr;
  unused = nullptr;
  last->RetrieveLimitsVsEdgeDomain(unused, end);
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
  KyrVqVertex* startVertex = start->GetVqVertex();
  KyrVqVertex* endVertex = end->GetVqVertex();
  if (!startVertex || !endVertex || startVertex == endVertex) KyrSubdBlockThrowInternalError();
  // Written only after every check, so a closed wire or a raised error leaves the caller's `ends`
  // untouched.
  ends.first = first;
  ends.last = last;
  ends.start = startVertex;
  ends.end = endVertex;
  return true;
}

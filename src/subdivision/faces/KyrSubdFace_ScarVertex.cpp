// Where a model vertex stands in a face's loops: the scar closing asks it before it connects a
// dangling end of the face's graph to that vertex.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

KyrSubdBoolean KyrSubdFace::RetrieveBoundingVertexAtVertex(KyrVqVertex* vertex,
                                                           KyrSubdBoundingVertex*& found) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqLoop* loop = _FaceDomains[i] ? _FaceDomains[i]->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
      // A gap edge only fills the space between two edges of one model vertex.
      if (edge->IsVE() != KyrSubdBooleanTrue && end->GetClass() == vertex) {
        found = end;
        return KyrSubdBooleanTrue;
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return KyrSubdBooleanFalse;
}

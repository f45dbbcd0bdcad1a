// Where a model vertex stands in a face's loops, and which engine edge of a model edge bounds
// them: the scar closing asks both before it connects a dangling end of the face's graph to that
// vertex or closes the scar along that edge.

#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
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

// The face's own occurrence of a model edge: the first of the edge's engine edges that bounds a
// loop of this face (a loop of the face, or the confused loop the face owns).
KyrSubdBoolean KyrSubdFace::RetrieveEdgeCurveOfEdge(KyrVqEdge* edge, KyrSubdBoundingEdge*& found) {
  found = nullptr;
  if (!edge) KyrSubdBlockThrowInternalError();
  const KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* bounding = occurrence->CastToBoundingEdge();
    KyrVqLoop* loop = bounding ? bounding->ReturnLoop() : nullptr;
    if (!loop) continue;
    KyrSubdFace* owner = loop->RetrieveFace();
    if (owner != this && loop->GetOwningSubdFace() != this) continue;
    found = bounding;
    return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

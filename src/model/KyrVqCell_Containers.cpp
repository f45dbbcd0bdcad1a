// The containers of the engine occurrences of a model edge or vertex (the cells a cutting lies
// in), and the intersection edges a model edge is given.

#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqSubdTools.h"
#include "KyrVqVertex.h"

namespace {
// Hands the occurrences whose lying-on data has gone to the garbage collector.
void Collect(KyrSubdArrayOccurenceP& lost) {
  // The caller's walk over its occurrences is over when this runs. An occurrence may be deleted by
  // the call, so its pointer must not be used afterwards.
  for (int i = 0; i < lost.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = lost[i];
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
}
}  // namespace

void KyrVqEdge::RetrieveContainers(KyrSubdArrayOccurenceP* containers, int flag) {
  if (!containers) KyrSubdBlockThrowInternalError(0x2000d);
  // Lost occurrences are set aside and handed over after the loop, so disposing of one cannot
  // disturb the array while it is being indexed.
  KyrSubdArrayOccurenceP lost;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* occurrence = subdEdges_[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    // Tested before the container is asked for, so a flagged edge is collected even when it has no
    // container. The vertex version below tests in the other order.
    if (KyrSubdOccurenceTestCellFlag(occurrence) != 0) {
      lost.Add(occurrence);
      continue;
    }
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) continue;
    // Flag 0 adds the container face as well, ahead of the container itself; other values add just
    // the container. `FindOrAdd` keeps one entry when both are the same object or several
    // occurrences share a container.
    if (flag == 0)
      if (KyrSubdFace* face = occurrence->RetrieveContainerFace(nullptr))
        containers->FindOrAdd(face);
    containers->FindOrAdd(container);
  }
  Collect(lost);
}

// The flag is ignored for vertices: the container is added alone, whatever its value.
void KyrVqVertex::RetrieveContainers(KyrSubdArrayOccurenceP* containers, int) {
  if (!containers) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP lost;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* occurrence = subdVertices_[i];
    if (!occurrence) throw *KyrSubdInternalError(0x2000d).Setup(__FILE__, __LINE__);
    KyrSubdOccurence* container = occurrence->HasContainer();
    if (!container) continue;
    // A vertex is collected when it has a container, is marked as lying on it and carries the
    // flag. One without a container was skipped above and is not collected; a flagged one that is
    // not lying on still gives its container.
    if (occurrence->IsLyingOn() == KyrSubdBooleanTrue &&
        KyrSubdOccurenceTestCellFlag(occurrence) != 0) {
      lost.Add(occurrence);
      continue;
    }
    containers->FindOrAdd(container);
  }
  Collect(lost);
}

// ---- Intersection edges of a model edge ------------------------------------------------------

void KyrVqEdge::CalculateOriVsClass(KyrCurve* curve, KyrSubdBoolean& orientation) const {
  KyrEdgeCurve* edgeCurve = GetCurve();
  if (!edgeCurve) KyrSubdBlockThrowInternalError();
  // Sense 1 gives true and -1 gives false. Any other answer, such as 0, means that `curve` has no
  // usable sense on this edge and raises 0x20006 with `orientation` left unchanged.
  const short sense = edgeCurve->GetOrientation(curve);
  if (sense == 1)
    orientation = KyrSubdBooleanTrue;
  else if (sense == -1)
    orientation = KyrSubdBooleanFalse;
  else
    KyrSubdBlockThrowInternalError(0x20006);
}

void KyrVqEdge::GetOrientedPoecsAndVertices(KyrSubdBoolean direction,
                                            KyrPointOnEdgeCurve* points[2],
                                            KyrVqVertex* vertices[2]) const {
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrVqVertex* first = nullptr;
  KyrVqVertex* last = nullptr;
  GetVerticesImpl(&first, &last);
  // Any value other than `KyrSubdBooleanFalse` counts as forward, so an undetermined direction
  // must be settled before the call.
  const bool forward = direction != KyrSubdBooleanFalse;
  // Points and vertices are swapped together, so `points[i]` and `vertices[i]` describe the same
  // end. For an edge from A to B, a false direction gives the points of B then A, and the vertices
  // B then A.
  points[0] = forward ? start : end;
  points[1] = forward ? end : start;
  vertices[0] = forward ? first : last;
  vertices[1] = forward ? last : first;
}

// The order of an intersection edge other than the constructor's (5) is not kept by the
// intersection edge yet.
KyrSubdIntersectionEdge* KyrVqEdge::CreateIntersectionEdge(KyrSubdFace* face, KyrCurve* curve,
                                                           KyrSubdBoolean orientation, int order,
                                                           int s1, int s2, int s3, int s4) {
  // 0 asks for the orientation to be worked out from `curve`. The parameter is a copy, so the
  // caller does not see the result; it is true or false from here on, as the edge's ends need.
  if (orientation == 0) CalculateOriVsClass(curve, orientation);
  KyrPointOnEdgeCurve* points[2];
  KyrVqVertex* vertices[2];
  GetOrientedPoecsAndVertices(orientation, points, vertices);
  // The ends are already in the direction of `curve`: when the model edge runs against it, the new
  // edge starts at the model edge's end point.
  auto* edge = new KyrSubdIntersectionEdge(curve, points[0], points[1]);
  edge->SetOriVsClass(orientation);
  edge->SetPositions(s1, s2, s3, s4);
  LinkOccurence(edge);
  if (!vertices[0] || !vertices[1]) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // Index 0 belongs to the start and index 1 to the end, as for the points above; crossing them
  // would tie each engine vertex to the wrong model vertex on a reversed edge.
  vertices[0]->LinkOccurence(edge->GetStart());
  vertices[1]->LinkOccurence(edge->GetEnd());
  // The face is optional: without one, the edge gets no container here and is not marked as lying
  // on anything.
  if (face) {
    edge->SetContainerAndDimension(face, 1);
    edge->SetLyingOn(KyrSubdBooleanTrue);
  }
  if (order != 5) KYR_NOT_YET_BUILT("KyrVqEdge::CreateIntersectionEdge (an order other than 5)");
  return edge;
}

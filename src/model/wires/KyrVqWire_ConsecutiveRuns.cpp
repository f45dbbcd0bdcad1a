// The runs of consecutive wire edges that lie along one border edge of a shell or inside one
// face of it, which the simplification of a wire lying on a shell merges. The two searches are
// twins: they differ in the predicate they ask of each edge and in how they compare places.

#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrVqWire.h"

namespace {

// The search shared by the twins. `ask` runs the predicate of the run's kind on an edge and
// gives its intersection edge, its place and its stop flag (1: the run may not go past the
// edge's end); `samePlace` tells whether the place of an edge continues the start's run.
template <class Place, class Ask, class SamePlace>
KyrSubdBoolean ExtractRun(KyrVqWire* wire, KyrSubdBoundingEdge* start,
                          KyrSubdArrayBoundingEdgeP* edges,
                          KyrSubdArrayIntersectionEdgeP* intersections, Place** out, Ask ask,
                          SamePlace samePlace) {
  if (!start || !KyrSubdOccurence::IsLive(start) || !edges || !intersections || !out)
    KyrSubdBlockThrowInternalError();
  *out = nullptr;
  KyrSubdIntersectionEdge* startIntersection = nullptr;
  Place* startPlace = nullptr;
  int stop = -1;
  if (ask(start, startIntersection, startPlace, stop) != KyrSubdBooleanTrue || stop != -1)
    return KyrSubdBooleanFalse;
  if (!KyrSubdOccurence::IsLive(startPlace)) KyrSubdBlockThrowInternalError();

  wire->ExpandDefinition();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* last = first->GetPreviousInEdgeDomain();
  if (!KyrSubdOccurence::IsLive(last)) KyrSubdBlockThrowInternalError();
  if (start == last) return KyrSubdBooleanFalse;

  KyrSubdBoolean found = KyrSubdBooleanFalse;
  for (KyrSubdBoundingEdge* edge = wire->GetNextEdgeInDomain(start); edge && edge != first;
       edge = wire->GetNextEdgeInDomain(edge)) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge* intersection = nullptr;
    Place* place = nullptr;
    const KyrSubdBoolean answer = ask(edge, intersection, place, stop);
    if (answer == KyrSubdBooleanFalse) break;
    if (answer != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    if (!samePlace(place, startPlace)) break;
    if (found != KyrSubdBooleanTrue) {
      edges->Add(start);
      intersections->Add(startIntersection);
    }
    found = KyrSubdBooleanTrue;
    *out = startPlace;
    edges->Add(edge);
    intersections->Add(intersection);
    if (stop == 1) break;
  }
  return found;
}

}  // namespace

KyrSubdBoolean KyrVqWire::ExtractConsecutiveEdgesOnSameBorder(
    KyrVqShell* shell, KyrSubdBoundingEdge* start, KyrSubdArrayBoundingEdgeP* edges,
    KyrSubdArrayIntersectionEdgeP* intersections, KyrSubdBoundingEdge** border) {
  if (!shell) KyrSubdBlockThrowInternalError();
  auto ask = [shell](KyrSubdBoundingEdge* edge, KyrSubdIntersectionEdge*& intersection,
                     KyrSubdBoundingEdge*& place, int& stop) {
    return edge->IsSimplifiableOnBorder(shell, intersection, place, stop);
  };
  // Two bounding edges of the border continue one run when they stand for one model edge.
  auto samePlace = [](KyrSubdBoundingEdge* place, KyrSubdBoundingEdge* startPlace) {
    if (!KyrSubdOccurence::IsLive(place)) KyrSubdBlockThrowInternalError();
    return place->GetClass() == startPlace->GetClass();
  };
  return ExtractRun(this, start, edges, intersections, border, ask, samePlace);
}

KyrSubdBoolean KyrVqWire::ExtractConsecutiveEdgesOnSameFace(
    KyrVqShell* shell, KyrSubdBoundingEdge* start, KyrSubdArrayBoundingEdgeP* edges,
    KyrSubdArrayIntersectionEdgeP* intersections, KyrSubdFace** face) {
  if (!shell) KyrSubdBlockThrowInternalError();
  auto ask = [shell](KyrSubdBoundingEdge* edge, KyrSubdIntersectionEdge*& intersection,
                     KyrSubdFace*& place, int& stop) {
    return edge->IsSimplifiableInFace(shell, intersection, place, stop);
  };
  // A face run stays in the very face object of its start.
  auto samePlace = [](KyrSubdFace* place, KyrSubdFace* startPlace) {
    if (!place) KyrSubdBlockThrowInternalError();
    return place == startPlace;
  };
  return ExtractRun(this, start, edges, intersections, face, ask, samePlace);
}

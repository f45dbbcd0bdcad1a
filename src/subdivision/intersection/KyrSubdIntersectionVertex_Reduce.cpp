// What the reduction of a degenerate confused edge asks of its two intersection vertices: the
// vertices of their model vertex met on another edge, what each vertex holds around the limit of
// the confusion, and which of the two is kept.

#include "KyrMathPoint.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrWithinResolution.h"

void KyrSubdIntersectionVertex::CollectSiblingsOnEdge(KyrSubdIntersectionVertex* v,
                                                      KyrSubdEdge* edge,
                                                      KyrSubdArrayIntersectionVertexP* siblings) {
  if (!IsLive(v) || !IsLive(edge) || !siblings) KyrSubdBlockThrowInternalError();
  CollectSiblingsTouching(v, edge, siblings);
}

// A vertex inside an edge whose extremity of `cell` stands at its point is moved onto that
// extremity (taking its point), so that its container has that class; a vertex whose container
// has the class already, or that has no such extremity at its place, stays where it is.
void KyrSubdIntersectionVertex::SettleOnClass(KyrSubdIntersectionVertex* v, KyrVqCell* cell) {
  if (!IsLive(v) || !cell) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* container = v->GetContainer();
  if (!IsLive(container)) KyrSubdBlockThrowInternalError();
  if (container->GetClass() == cell) return;
  if (v->GetIsoDimContainer() != KyrSubdBooleanFalse) return;
  KyrSubdEdge* edge = container->CastToEdge();
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrMathPoint at;
  if (KyrError* error = v->ComputePoint(at)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  const double resolution = GetFactoryResolution();
  for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
    if (!IsLive(end) || end->GetClass() != cell) continue;
    KyrMathPoint there;
    if (KyrError* error = end->ComputeMathPoint(there))
      KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    if (!KyrWithinResolution::IsSquareWithin(at.SquareDistanceTo(there), resolution)) continue;
    v->MoveOn(end, KyrSubdBooleanTrue, KyrSubdBooleanFalse);
    return;
  }
}

// The partner's vertex at the limit is the one the limit stands at on the partner edge; the other
// bounding link and the other confused edge are the first ones met. A vertex holds nothing else
// when, besides that partner link and the limit, it has no bounding link and no corner limit.
void KyrSubdIntersectionVertex::AnalyseAroundLimit(
    KyrSubdIntersectionVertex* v, KyrSubdConfusedEdge* confused, KyrSubdConfusionLimitVertex* limit,
    KyrSubdBoundingVertex*& partnerVertex, KyrSubdVertex*& otherLink,
    KyrSubdConfusedEdge*& otherConfusion, int& kind) {
  if (!IsLive(v) || !IsLive(confused) || !IsLive(limit)) KyrSubdBlockThrowInternalError();
  if (limit->GetLimit() != v) KyrSubdBlockThrowInternalError();
  partnerVertex = nullptr;
  otherLink = nullptr;
  otherConfusion = nullptr;
  if (KyrSubdEdge* partner = confused->GetConfusedEdge()) {
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
    partnerVertex = limit->ComputeOriVsEdge(confused, partner);
  }
  int held = 0;
  for (int side : {1, -1}) {
    KyrSubdVertex* link = v->GetBoundingLink(side);
    if (!link || link == partnerVertex) continue;
    ++held;
    if (!otherLink) otherLink = link;
  }
  KyrSubdArrayEdgeP edges;
  v->CollectConfusedEdges(&edges);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!edge || edge == confused) continue;
    if (!otherConfusion) otherConfusion = edge->CastToConfusedEdge();
  }
  for (int corner = 0; corner < 4; ++corner) {
    KyrSubdConfusionLimitVertex* heldLimit = v->GetSetConfusionLimit(corner);
    if (heldLimit && heldLimit != limit) ++held;
  }
  kind = held == 0 ? 1 : -1;
}

KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::ChooseVertexToKeep(
    KyrSubdIntersectionVertex* first, KyrSubdIntersectionVertex* second) {
  if (!IsLive(first) || !IsLive(second)) KyrSubdBlockThrowInternalError();
  const KyrSubdBoolean firstOn = first->GetIsoDimContainer();
  const KyrSubdBoolean secondOn = second->GetIsoDimContainer();
  if (firstOn == KyrSubdBooleanTrue && secondOn != KyrSubdBooleanTrue) return first;
  if (secondOn == KyrSubdBooleanTrue && firstOn != KyrSubdBooleanTrue) return second;
  if (firstOn == KyrSubdBooleanTrue) {
    KyrSubdOccurence* on = first->GetContainer();
    KyrSubdOccurence* other = second->GetContainer();
    if (!IsLive(on) || !IsLive(other)) KyrSubdBlockThrowInternalError();
    return on->GetClass() && on->GetClass() == other->GetClass() ? first : nullptr;
  }
  KyrSubdArrayEdgeP firstEdges;
  KyrSubdArrayEdgeP secondEdges;
  first->CollectConfusedEdges(&firstEdges);
  second->CollectConfusedEdges(&secondEdges);
  return secondEdges.GetCount() > firstEdges.GetCount() ? second : first;
}

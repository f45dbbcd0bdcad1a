// What the reduction of a degenerate confused edge asks of its two intersection vertices: the
// vertices of their model vertex met on another edge, what each vertex holds around the limit of
// the confusion, and which of the two is kept.

#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"

void KyrSubdIntersectionVertex::CollectSiblingsOnEdge(KyrSubdIntersectionVertex* v,
                                                      KyrSubdEdge* edge,
                                                      KyrSubdArrayIntersectionVertexP* siblings) {
  if (!IsLive(v) || !IsLive(edge) || !siblings) KyrSubdBlockThrowInternalError();
  CollectSiblingsTouching(v, edge, siblings);
}

void KyrSubdIntersectionVertex::SettleOnClass(KyrSubdIntersectionVertex*, KyrVqCell*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::SettleOnClass");
}

// The partner's vertex at the limit is the one the limit stands at on the partner edge; the other
// bounding link and the other confused edge are the first ones met. A vertex holds nothing else
// when, besides that partner link and the limit, it has no bounding link and no corner limit.
void KyrSubdIntersectionVertex::AnalyseAroundLimit(KyrSubdIntersectionVertex* v,
                                                   KyrSubdConfusedEdge* confused,
                                                   KyrSubdConfusionLimitVertex* limit,
                                                   KyrSubdBoundingVertex*& partnerVertex,
                                                   KyrSubdVertex*& otherLink,
                                                   KyrSubdConfusedEdge*& otherConfusion,
                                                   int& kind) {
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

#pragma once

// The walks of the engine steps over the bounding edges and the gap edges of an edge domain,
// and the disconnection of a touched edge that the walks of loops and wires take (private to
// src/model).

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

namespace KyrVqEdgeDomainSubdWalks {

/// The gap edge `gap` as the engine's virtual edge; a dead gap or one of another kind raises
/// 0x2000d.
inline KyrSubdVirtualEdge* AsGap(KyrSubdBoundingEdge* gap) {
  if (!KyrSubdOccurence::IsLive(gap) || gap->GetSubdType() != KyrSubdOccurence::kVirtualEdgeType)
    KyrSubdBlockThrowInternalError();
  return static_cast<KyrSubdVirtualEdge*>(gap);
}

/// Runs `step` on every gap edge of `domain` (none unless it is hermetic) from its first gap,
/// the next gap taken before the step; a hermetic domain whose first edge is missing or
/// collected raises 0x2000e.
template <class Step>
void ForEachGap(KyrVqEdgeDomain* domain, Step&& step) {
  KyrSubdBoundingEdge* firstGap = domain->GetFirstGap();
  for (KyrSubdBoundingEdge* gap = firstGap; gap;) {
    KyrSubdBoundingEdge* next = gap->GetNextGapInEdgeDomain();
    step(AsGap(gap));
    if (next == firstGap) break;
    gap = next;
  }
}

/// Runs `step` on every bounding edge of `domain` in domain order (gaps stepped over), the next
/// edge taken before the step; nothing for an empty domain; a dead edge raises 0x2000d.
template <class Step>
void ForEachEdge(KyrVqEdgeDomain* domain, Step&& step) {
  KyrSubdBoundingEdge* first = domain->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* next = domain->GetNextEdgeInDomain(edge);
    step(edge);
    if (next == first) break;
    edge = next;
  }
}

/// The walk of the steps that may replace the edge they treat by its pieces: from the first
/// edge, the next edge is taken before `step` treats the current one, and the first edge is read
/// again after it (the step may have replaced it); the walk ends when that next edge is null,
/// is the first edge or is the edge just treated, or when `step` answers false. A compact
/// definition is expanded before the walk and after each edge; a dead edge raises 0x2000d.
template <class Step>
void WalkReplacing(KyrVqEdgeDomain* domain, Step&& step) {
  for (KyrSubdBoundingEdge* edge = domain->GetFirstEdge(); edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingEdge* next = domain->GetNextEdgeInDomain(edge);
    if (!step(edge)) return;
    KyrSubdBoundingEdge* first = domain->GetFirstEdge();
    if (!next || next == first || next == edge) return;
    edge = next;
  }
}

/// The disconnection of the touched bounding edge `edge` at its boundary by its model edge
/// `model`, with the leader edges of its confusion class gathered in `leaders` (left empty).
inline void DisconnectBoundaryWithLeaders(KyrVqEdge* model, KyrSubdBoundingEdge* edge,
                                          KyrSubdArrayEdgeP& leaders) {
  model->RetrieveLeaderEdges(edge, KyrSubdBooleanFalse, KyrSubdBooleanFalse, &leaders);
  model->DisconnectBoundary(edge, &leaders);
  leaders.RemoveAllFrom(0);
}

/// The same in the interior of `edge`, its pieces gathered in `pieces`: an edge replaced by its
/// pieces goes to the garbage collector. `leaders` and `pieces` are left empty.
inline void DisconnectInteriorWithLeaders(KyrVqEdge* model, KyrSubdBoundingEdge* edge,
                                          KyrSubdArrayEdgeP& leaders,
                                          KyrSubdArrayOccurenceP& pieces) {
  model->RetrieveLeaderEdges(edge, KyrSubdBooleanFalse, KyrSubdBooleanFalse, &leaders);
  if (model->DisconnectInterior(edge, &leaders, &pieces) == KyrSubdStatusReplaced) {
    // The model edge's disconnection has isolated the edge already.
    KyrSubdOccurence* cut = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(cut);
  }
  pieces.RemoveAllFrom(0);
  leaders.RemoveAllFrom(0);
}

}  // namespace KyrVqEdgeDomainSubdWalks

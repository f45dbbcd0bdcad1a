#pragma once

// The walk over the loops of an engine face that several steps of the fast-run context share.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace KyrFastRunLoopWalk {

/// Calls `visit(loop, edge)` with each loop of `face` (not null) and each of its bounding edges,
/// in loop order; a domain that is not a loop is passed over.
template <class Visit>
void ForEachLoopEdge(KyrSubdBoundingFace* face, Visit&& visit) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* start = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = start; edge;) {
      visit(loop, edge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == start) break;
    }
  }
}

}  // namespace KyrFastRunLoopWalk

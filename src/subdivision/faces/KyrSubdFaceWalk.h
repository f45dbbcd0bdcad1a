#pragma once

// The walk of the boundary of an engine face, shared by the face's files.

#include "KyrSubdBoundingEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace KyrSubdFaceWalk {

/// Calls `treat` on each bounding edge of each loop of `domains`, in domain and edge-domain
/// order, until it answers true.
template <class Treat>
inline void ForEachBoundaryEdge(const KyrVqLocatedDomains& domains, Treat treat) {
  for (int i = 0; i < domains.Size(); ++i) {
    KyrVqDomain* domain = domains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      if (treat(edge)) return;
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

/// Expands the definition of each loop of `domains`, as ForEachBoundaryEdge does before walking
/// its edges.
inline void ExpandLoopDefinitions(const KyrVqLocatedDomains& domains) {
  for (int i = 0; i < domains.Size(); ++i) {
    KyrVqDomain* domain = domains[i];
    if (KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr) loop->ExpandDefinition();
  }
}

}  // namespace KyrSubdFaceWalk

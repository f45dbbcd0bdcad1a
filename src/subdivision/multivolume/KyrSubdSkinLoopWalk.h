#pragma once

// The walk of the loops of a skin's faces: every loop among a face's located domains, from its
// first bounding edge (a compact definition expanded first) along the domain order, gap edges
// of a hermetised loop passed over, until the walk is back at the first edge or meets none.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace KyrSubdSkinLoopWalk {

/// Calls `visit` with each bounding edge of each loop of `face` (live, else 0x2000d). With
/// `domainsRequired`, a face without located domains raises 0x2000d. A null or collected first
/// edge raises 0x2000d; a walk of more than 100,000 edges is a broken chain (0x2000d).
template <class Visit>
void EachEdge(KyrSubdFace* face, bool domainsRequired, Visit visit) {
  if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqLocatedDomains* domains = face->GetDomains();
  const int count = domains ? domains->Size() : 0;
  if (count <= 0 && domainsRequired) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < count; ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdBoundingEdge* edge = first;
    int steps = 0;
    do {
      if (++steps > 100000) KyrSubdBlockThrowInternalError(0x2000d);
      visit(edge);
      edge = loop->GetNextEdgeInDomain(edge);
    } while (edge && edge != first);
  }
}

}  // namespace KyrSubdSkinLoopWalk

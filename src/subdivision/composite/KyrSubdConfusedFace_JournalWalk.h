#pragma once

// The walk of the confusion limits of a confused face: every confusion limit edge of its loops,
// in domain order, with the intersection edge it stands for.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace KyrSubdConfusionLimitWalk {

/// Calls `visit` with the live intersection edge of each confusion limit edge of the loops of
/// `face`; limits standing for no live edge are passed over.
template <class Visit>
void EachLimit(KyrSubdOccurence* face, Visit visit) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int d = 0; domains && d < domains->Size(); ++d) {
    KyrVqDomain* domain = (*domains)[d];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    KyrSubdBoundingEdge* first = loop ? loop->GetFirstEdge() : nullptr;
    for (KyrSubdBoundingEdge* e = first; e;) {
      if (e->IsCLE() == KyrSubdBooleanTrue) {
        KyrSubdIntersectionEdge* limit = static_cast<KyrSubdConfusionLimitEdge*>(e)->GetLimit();
        if (KyrSubdOccurence::IsLive(limit)) visit(limit);
      }
      e = loop->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
  }
}

}  // namespace KyrSubdConfusionLimitWalk

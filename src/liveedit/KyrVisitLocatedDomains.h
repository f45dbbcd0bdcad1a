#pragma once

#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqTopology.h"

/// Calls `visit(domain, location)` on each located domain of `topology` (a face's loops, a
/// volume's shells), in its order, the domain possibly null, for as long as `visit` answers
/// true; nothing when `topology` is null or has no domain list.
template <class Visit>
void KyrVisitLocatedDomains(const KyrVqTopology* topology, Visit visit) {
  const KyrVqLocatedDomains* domains = topology ? topology->GetDomains() : nullptr;
  if (!domains) return;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (!visit(domain, location)) return;
  }
}

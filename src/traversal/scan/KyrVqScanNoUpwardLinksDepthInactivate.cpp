/*
 * Carries a deactivation one level further down by calling it on each object the scan collected.
 */
#include "KyrVqScanNoUpwardLinksDepthInactivate.h"

#include "KyrVqScanVisited.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanNoUpwardLinksDepthInactivate, kyrorxPoolTEMP, 3)

KyrVqScanNoUpwardLinksDepthInactivate::KyrVqScanNoUpwardLinksDepthInactivate() = default;

KyrVqScanNoUpwardLinksDepthInactivate::~KyrVqScanNoUpwardLinksDepthInactivate() = default;

const char* KyrVqScanNoUpwardLinksDepthInactivate::IsA() const {
  return "KyrVqScanNoUpwardLinksDepthInactivate";
}

void KyrVqScanNoUpwardLinksDepthInactivate::statistics(int count, KyrVqTopology** visited) {
  // Starts at 1 because slot 0 holds the start object; a count of 0 or 1 does nothing, and null
  // entries are reported and passed over.
  for (int i = 1; i < count; ++i)
    if (KyrVqTopology* t = KyrVqScanVisitedAt(visited, i)) t->NoUpwardLinksDepthInactivate(0);
}

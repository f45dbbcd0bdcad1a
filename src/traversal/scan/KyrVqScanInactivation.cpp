/*
 * Picks out topologies linked upward in another body and inactivates them once the walk is over.
 * `NeedsAction` answers the walk's question, while `statistics` does the work with the same test.
 */
#include "KyrVqScanInactivation.h"

#include "KyrVqBody.h"
#include "KyrVqScanVisited.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanInactivation, kyrorxPoolTEMP, 3)

KyrVqScanInactivation::KyrVqScanInactivation(KyrVqBody* body, int trace)
    : body_(body), trace_(trace) {
  if (body_) body_->ClearDetectedUntrivialConnectivity();
}

KyrVqScanInactivation::~KyrVqScanInactivation() = default;

const char* KyrVqScanInactivation::IsA() const { return "KyrVqScanInactivation"; }

int KyrVqScanInactivation::NeedsAction(KyrVqTopology* topology) {
  return topology && topology->HasUpwardLinksInContextOfDifferentBody(body_) ? 1 : 0;
}

void KyrVqScanInactivation::statistics(int count, KyrVqTopology** visited) {
  for (int i = 1; i < count; ++i) {
    KyrVqTopology* topology = KyrVqScanVisitedAt(visited, i);
    // The test runs again just before each call, so an object is judged on its links as earlier
    // inactivations in this loop left them.
    if (topology && topology->HasUpwardLinksInContextOfDifferentBody(body_))
      topology->Inactivate(trace_);
  }
}

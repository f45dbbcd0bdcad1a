/*
 * Gathers shared topologies as public interfaces in a list that belongs to the caller.
 */
#include "KyrVqScanGetSharedFederators.h"

#include "KyrTopology.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetSharedFederators, kyrorxPoolTEMP, 3)

KyrVqScanGetSharedFederators::KyrVqScanGetSharedFederators(KyrListPtrKyrTopology* shared)
    : shared_(shared) {}

KyrVqScanGetSharedFederators::~KyrVqScanGetSharedFederators() = default;

const char* KyrVqScanGetSharedFederators::IsA() const { return "KyrVqScanGetSharedFederators"; }

void KyrVqScanGetSharedFederators::sharedTopology(KyrVqTopology* topology) {
  if (!shared_ || !topology) return;
  auto* itf = static_cast<KyrTopology*>(topology->GetInterface());
  // Objects without a public interface are dropped, and the lookup also covers what the caller's
  // list held beforehand, so those are not appended again.
  if (itf && !shared_->Locate(itf)) shared_->Append(itf);
}

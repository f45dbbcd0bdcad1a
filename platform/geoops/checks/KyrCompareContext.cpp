/*
 * Carries the tolerance, a counted reference on the configuration and the list of matching pairs
 * through a series of comparisons.
 */
#include "KyrCompareContext.h"

#include <algorithm>

#include "KyrSoftwareConfiguration.h"

KyrCompareContext::KyrCompareContext(KyrSoftwareConfiguration* configuration, double tolerance)
    : configuration_(configuration), tolerance_(tolerance) {
  if (configuration_) configuration_->AddRef();
}

KyrCompareContext::~KyrCompareContext() {
  if (configuration_) configuration_->Release();
}

double KyrCompareContext::GetEffectiveTolerance(double resolution) const {
  // With a resolution of 0.001, a tolerance of 0 gives 0.001 and one of 0.01 stays 0.01.
  return tolerance_ > 0.0 ? tolerance_ : resolution;
}

void KyrCompareContext::RecordSamePair(KyrGeometry* first, KyrGeometry* second) {
  if (!storing_ || !first || !second || first == second) return;
  const std::pair<KyrGeometry*, KyrGeometry*> pair(first, second);
  // Order counts: (a, b) and (b, a) are kept as two pairs.
  if (std::find(same_.begin(), same_.end(), pair) == same_.end()) same_.push_back(pair);
}

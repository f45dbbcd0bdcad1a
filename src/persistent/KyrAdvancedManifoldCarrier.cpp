/*
 * Narrows the base carrier's rule by one case: a geometric manifold is turned down here, and the
 * base decides on the rest.
 */
#include "KyrAdvancedManifoldCarrier.h"

#include "live/KyrDeclarativeManifold.h"

KYR_DEFINE_POOL(KyrAdvancedManifoldCarrier, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrAdvancedManifoldCarrier, KyrDeclarativeManifoldAgent,
                          new KyrAdvancedManifoldCarrier)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrAdvancedManifoldCarrier)

KyrAdvancedManifoldCarrier::KyrAdvancedManifoldCarrier()
    : KyrDeclarativeManifoldCarrierBase("KyrAdvancedManifoldCarrier") {}

KyrAdvancedManifoldCarrier::~KyrAdvancedManifoldCarrier() = default;

bool KyrAdvancedManifoldCarrier::IsAllowedToCarryDeclarativeManifold(
    KyrDeclarativeManifold* manifold) {
  // The null test comes first because the geometric test calls through the pointer.
  if (!manifold || manifold->GetAsGeometricManifold()) return false;
  return KyrDeclarativeManifoldCarrierBase::IsAllowedToCarryDeclarativeManifold(manifold);
}

/*
 * Gives the concrete carrier its pool, its agent identity and the name it passes to its base,
 * while the carrying itself is inherited from KyrDeclarativeManifoldCarrierBase.
 */
#include "KyrDeclarativeManifoldCarrier.h"

KYR_DEFINE_POOL(KyrDeclarativeManifoldCarrier, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDeclarativeManifoldCarrier, KyrDeclarativeManifoldAgent,
                          new KyrDeclarativeManifoldCarrier)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDeclarativeManifoldCarrier)

KyrDeclarativeManifoldCarrier::KyrDeclarativeManifoldCarrier()
    : KyrDeclarativeManifoldCarrierBase("KyrDeclarativeManifoldCarrier") {}

KyrDeclarativeManifoldCarrier::~KyrDeclarativeManifoldCarrier() = default;

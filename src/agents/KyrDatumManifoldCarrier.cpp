/*
 * Gives the datum carrier its memory pool, its agent identity and the name it passes to the base
 * class, from which it inherits its carrying behaviour.
 */
#include "KyrDatumManifoldCarrier.h"

KYR_DEFINE_POOL(KyrDatumManifoldCarrier, kyrorxPoolTEMP, 4)
KYR_DEFINE_AGENT_IDENTITY(KyrDatumManifoldCarrier, KyrDeclarativeManifoldAgent,
                          new KyrDatumManifoldCarrier)
KYR_SECURE_AGENT_IDENTITY_AT_LOAD(KyrDatumManifoldCarrier)

KyrDatumManifoldCarrier::KyrDatumManifoldCarrier()
    : KyrDeclarativeManifoldCarrierBase("KyrDatumManifoldCarrier") {}

KyrDatumManifoldCarrier::~KyrDatumManifoldCarrier() = default;

/*
 * Receives a topology together with its connectivity record and returns without effect when either
 * one is null or when the topology has no interface object.
 */
#include "KyrVqScanNonManifold.h"

#include "KyrNotYetBuilt.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanNonManifold, kyrorxPoolTEMP, 3)

KyrVqScanNonManifold::KyrVqScanNonManifold() = default;

KyrVqScanNonManifold::~KyrVqScanNonManifold() = default;

const char* KyrVqScanNonManifold::IsA() const { return "KyrVqScanNonManifold"; }

void KyrVqScanNonManifold::AddNonManiFold(KyrVqTopology* topology,
                                          KyrTopUntrivialConnectivity* record) {
  if (!topology || !record || !topology->GetInterface()) return;
  KYR_NOT_YET_BUILT("KyrVqScanNonManifold::AddNonManiFold");
}

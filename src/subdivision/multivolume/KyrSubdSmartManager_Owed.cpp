// Members of the smart manager that its callers need and whose work is not written yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdSmartManager.h"

void KyrSubdSmartManager::RegisterEdgeCurve(KyrEdgeCurve*) {
  KYR_NOT_YET_BUILT("KyrSubdSmartManager::RegisterEdgeCurve");
}

void KyrSubdSmartManager::RegisterPoint(KyrPoint*) {
  KYR_NOT_YET_BUILT("KyrSubdSmartManager::RegisterPoint");
}

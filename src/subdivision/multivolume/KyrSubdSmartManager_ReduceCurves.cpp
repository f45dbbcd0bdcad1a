#include "KyrNotYetBuilt.h"
#include "KyrSubdSmartManager.h"

void KyrSubdSmartManager::ReduceSharedCurves(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdSmartManager::ReduceSharedCurves");
}

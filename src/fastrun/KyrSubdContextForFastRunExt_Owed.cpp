#include "KyrNotYetBuilt.h"
#include "KyrSubdContextForFastRunExt.h"

KyrAdaptiveHashTable* KyrSubdContextForFastRunExt::GetSharedFaces() {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::GetSharedFaces");
}


#include "KyrNotYetBuilt.h"
#include "KyrSubdContextForFastRunExt.h"

void KyrSubdContextForFastRunExt::AddPersistentFacesToIntersect(KyrCell*, KyrCell*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::AddPersistentFacesToIntersect");
}

KyrAdaptiveHashTable* KyrSubdContextForFastRunExt::GetSharedFaces() {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::GetSharedFaces");
}

// The old-run membership queries read the face navigators over the old result and the old
// operands, which are not written yet.
bool KyrSubdContextForFastRunExt::IsOldInputCell(KyrCell*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsOldInputCell");
}

bool KyrSubdContextForFastRunExt::IsOldResultCell(KyrCell*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsOldResultCell");
}

bool KyrSubdContextForFastRunExt::IsGeneratedByOldRun(KyrCell*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsGeneratedByOldRun");
}

void KyrSubdContextForFastRunExt::PropagateFalsePersistenceResult() {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::PropagateFalsePersistenceResult");
}

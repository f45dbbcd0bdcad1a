#include "KyrNotYetBuilt.h"
#include "KyrSubdContextForFastRunExt.h"

bool KyrSubdContextForFastRunExt::PostInterTopoProcessingForFastRun(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::PostInterTopoProcessingForFastRun");
}

void KyrSubdContextForFastRunExt::DoSmartificationIfFastRunWasIncomplete(
    KyrSoftwareConfiguration*, KyrBody*&, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::DoSmartificationIfFastRunWasIncomplete");
}

KyrDiagOfPersistence KyrSubdContextForFastRunExt::PersistenceDismantling(KyrSubdArrayVqShellP&,
                                                                         KyrSubdArrayVqShellP&,
                                                                         KyrSubdArrayVqShellP&,
                                                                         int, int) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::PersistenceDismantling");
}

KyrDiagOfPersistence KyrSubdContextForFastRunExt::PersistenceDismantling(KyrSubdArrayVolumeP&,
                                                                         KyrSubdArrayVolumeP&,
                                                                         KyrSubdArrayVolumeP&,
                                                                         int, int) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::PersistenceDismantling");
}

void KyrSubdContextForFastRunExt::AddPersistentFacesToIntersect(KyrCell*, KyrCell*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::AddPersistentFacesToIntersect");
}

bool KyrSubdContextForFastRunExt::IsGeneratedByOldRun(KyrCell*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsGeneratedByOldRun");
}

KyrAdaptiveHashTable* KyrSubdContextForFastRunExt::GetSharedFaces() {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::GetSharedFaces");
}

// Members the volume boolean pipeline calls that other steps build.

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdMultiVolume.h"

void KyrSubdMultiVolume::IntersectAndDuplicateTouchedFaces(KyrSubdMultiVolume*,
                                                           KyrSubdOccurence*&,
                                                           KyrSubdOccurence*&,
                                                           KyrSubdArrayOccurenceP&,
                                                           KyrVqSmartBodyDuplicator**) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::IntersectAndDuplicateTouchedFaces");
}

KyrVqBody* KyrBooleanFaceEqualityManager::GetWorkingBody() const {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetWorkingBody");
}
KyrListPtrKyrDomain* KyrBooleanFaceEqualityManager::GetFirstWorkingDomains() const {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetFirstWorkingDomains");
}
KyrListPtrKyrDomain* KyrBooleanFaceEqualityManager::GetSecondWorkingDomains() const {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetSecondWorkingDomains");
}
void KyrBooleanFaceEqualityManager::KeepInsertedSharedFaces(KyrAdaptiveHashTable*) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::KeepInsertedSharedFaces");
}
void KyrBooleanFaceEqualityManager::ReportDeletedSharedFaces(KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::ReportDeletedSharedFaces");
}
void KyrBooleanFaceEqualityManager::Clear() {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::Clear");
}

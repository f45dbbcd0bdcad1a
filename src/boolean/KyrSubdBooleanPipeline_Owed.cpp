// Members the volume boolean pipeline calls that other steps build.

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrNotYetBuilt.h"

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
void KyrBooleanFaceEqualityManager::RegisterShell(KyrVqShell*, KyrSubdOperation) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::RegisterShell");
}
KyrSubdBoolean KyrBooleanFaceEqualityManager::HasEqualFaces() const {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::HasEqualFaces");
}
void KyrBooleanFaceEqualityManager::PrepareSmartDuplication() {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::PrepareSmartDuplication");
}
void KyrBooleanFaceEqualityManager::FollowSmartDuplication(KyrVqSmartBodyDuplicator*) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::FollowSmartDuplication");
}

// Members the volume boolean pipeline calls that other steps build.

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrNotYetBuilt.h"

// No return statement follows the macro, so control has to leave through it: flowing off the end
// of a member that returns a value is undefined behaviour. The same holds for the other members
// below that return a pointer or a KyrSubdBoolean.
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
void KyrBooleanFaceEqualityManager::AddSharedFacesToShell(KyrVqShell*, KyrSubdOperation) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::AddSharedFacesToShell");
}
KyrSubdBoolean KyrBooleanFaceEqualityManager::HasInsertedSharedFaces() const {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::HasInsertedSharedFaces");
}
void KyrBooleanFaceEqualityManager::TouchLoopsOfIncompatibleFaces(int) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::TouchLoopsOfIncompatibleFaces");
}
void KyrBooleanFaceEqualityManager::FreezeChangedShells() {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::FreezeChangedShells");
}
void KyrBooleanFaceEqualityManager::TouchChangedShells(int) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::TouchChangedShells");
}
void KyrBooleanFaceEqualityManager::FollowDuplication(KyrVqSmartBodyDuplicator*) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::FollowDuplication");
}

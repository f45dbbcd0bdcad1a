// The members of the live body whose work needs classes that are not built yet: the labels and
// their index table, the characteristic geometry and the hash-table forms of the scans.

#include "KyrLiveBodyOrx.h"
#include "KyrNotYetBuilt.h"
#include "live/KyrDeclarativeManifold.h"

KyrOrxObjectHashTable* KyrLiveBodyOrx::GetDeclarativeManifolds() {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetDeclarativeManifolds (hash table)");
}
KyrOrxObjectHashTable* KyrLiveBodyOrx::GetCellManifolds(short) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifolds (hash table)");
}
void KyrLiveBodyOrx::GetCellManifolds(KyrListPtrKyrGeometry&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifolds (geometry list)");
}
void KyrLiveBodyOrx::GetDeclarativeManifoldFromCells(const KyrListPtrKyrCell&,
                                                     KyrOrxObjectHashTable&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetDeclarativeManifoldFromCells (hash table)");
}
void KyrLiveBodyOrx::GetManifoldWithPersistentName(KyrOrxObjectHashTable&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetManifoldWithPersistentName");
}
KyrManifold* KyrLiveBodyOrx::GetManifold(const KyrDRepName*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetManifold");
}
long KyrLiveBodyOrx::PushLabelRequest(const KyrDRepName*, const KyrListPtrKyrManifold&,
                                      const KyrListPtrKyrManifoldParamId&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::PushLabelRequest");
}
long KyrLiveBodyOrx::RemoveLabelRequest(const KyrListPtrKyrManifold&, const KyrRawCollint&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::RemoveLabelRequest");
}
long KyrLiveBodyOrx::CreateCharacteristicGeometry(KyrSoftwareConfiguration*, KyrIOrxObject*, int,
                                                  KyrIOrxObject*&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CreateCharacteristicGeometry");
}
long KyrLiveBodyOrx::CloneDRep(KyrCloneManager&, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CloneDRep");
}

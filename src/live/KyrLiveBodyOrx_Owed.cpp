// The members of the live body whose work needs classes that are not built yet: the hash-table
// and geometry-list forms of the scans.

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

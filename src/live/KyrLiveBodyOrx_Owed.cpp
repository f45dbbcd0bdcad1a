// The members of the live body whose work needs classes that are not built yet: the groups of
// cell manifolds and their layers, the neighbourhood table
// of the body, the characteristic geometry and the hash-table forms of the scans.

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
void KyrLiveBodyOrx::GetCellManifoldGroups(KyrCellManifoldGroupLayer*,
                                           KyrListPtrKyrCellManifoldGroup&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifoldGroups (layer)");
}
void KyrLiveBodyOrx::GetCellManifoldGroups(const KyrListPtrOf<KyrCellManifoldGroupLayer>&,
                                           KyrListPtrKyrCellManifoldGroup&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifoldGroups (layers)");
}
void KyrLiveBodyOrx::GetDeclarativeManifoldFromCells(const KyrListPtrKyrCell&,
                                                     KyrOrxObjectHashTable&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetDeclarativeManifoldFromCells (hash table)");
}
KyrManifoldGroup* KyrLiveBodyOrx::GetManifoldGroupFromDeclarativeManifold(KyrDeclarativeManifold*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetManifoldGroupFromDeclarativeManifold");
}
KyrCellManifoldGroup* KyrLiveBodyOrx::GetCellManifoldGroupFromCellManifold(
    KyrCellManifold*, KyrCellManifoldGroupLayer*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifoldGroupFromCellManifold");
}
void KyrLiveBodyOrx::GetCellManifoldGroupsFromCellManifold(KyrCellManifold*,
                                                           KyrCellManifoldGroupLayer*,
                                                           KyrListPtrKyrCellManifoldGroup&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifoldGroupsFromCellManifold");
}
KyrCellManifoldGroup* KyrLiveBodyOrx::GetCellManifoldGroupParent(KyrCellManifoldGroup*,
                                                                 KyrCellManifoldGroupLayer*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetCellManifoldGroupParent");
}
long KyrLiveBodyOrx::GetManifoldToConstraint(KyrCell*, KyrListPtrKyrManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetManifoldToConstraint");
}
long KyrLiveBodyOrx::GetManifoldFromGeometryType(KyrSoftwareConfiguration*, const KyrRawCollint&,
                                                 KyrListPtrKyrManifold&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetManifoldFromGeometryType");
}
long KyrLiveBodyOrx::QuickFindNeighbours(const KyrListPtrKyrCell&, KyrListPtrKyrCell&, short) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::QuickFindNeighbours");
}
long KyrLiveBodyOrx::GetConnectedCellManifolds(const KyrListPtrKyrCellManifold&,
                                               KyrListPtrKyrCellManifold&, bool,
                                               KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetConnectedCellManifolds");
}
long KyrLiveBodyOrx::GetConnectedDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold&,
                                                      KyrListPtrKyrDeclarativeManifold&, bool,
                                                      KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetConnectedDeclarativeManifolds");
}
long KyrLiveBodyOrx::GetDependentDeclarativeManifolds(const KyrListPtrKyrDeclarativeManifold&,
                                                      KyrListPtrKyrDeclarativeManifold&,
                                                      KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::GetDependentDeclarativeManifolds (the list form)");
}
long KyrLiveBodyOrx::GetDependentDeclarativeManifolds(KyrDeclarativeManifold* manifold,
                                                      KyrListPtrKyrDeclarativeManifold& dependent,
                                                      KyrSoftwareConfiguration* configuration) {
  KyrListPtrKyrDeclarativeManifold one;
  one.Append(manifold);
  return GetDependentDeclarativeManifolds(one, dependent, configuration);
}
long KyrLiveBodyOrx::CreateGroupNavigators(KyrTopData&, KyrListPtrKyrCellManifoldGroupNavigator&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CreateGroupNavigators");
}
long KyrLiveBodyOrx::CreateCharacteristicGeometry(KyrSoftwareConfiguration*, KyrIOrxObject*, int,
                                                  KyrIOrxObject*&) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CreateCharacteristicGeometry");
}
KyrCellManifoldGroup* KyrLiveBodyOrx::CreateCellManifoldGroup(KyrListPtrKyrCellManifold&,
                                                              KyrListValShort*,
                                                              KyrListPtrKyrCellManifold&,
                                                              KyrListValShort*, int) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CreateCellManifoldGroup (leaves and contexts)");
}
KyrCellManifoldGroup* KyrLiveBodyOrx::CreateCellManifoldGroup(KyrListPtrKyrCellManifold&,
                                                              KyrListValShort&, int) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CreateCellManifoldGroup (leaves and types)");
}
KyrCellManifoldGroup* KyrLiveBodyOrx::CreateCellManifoldGroup(KyrListPtrKyrCellManifold&,
                                                              KyrListPtrKyrCellManifoldGroup&,
                                                              int) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CreateCellManifoldGroup (leaves and sons)");
}
long KyrLiveBodyOrx::CloneDRep(KyrCloneManager&, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrLiveBodyOrx::CloneDRep");
}

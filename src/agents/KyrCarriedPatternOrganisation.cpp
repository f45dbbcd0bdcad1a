// The organisation of the images of a carried pattern from the pattern followers of a live
// operation: the new cell-manifold lists of several new references, the created cells per output
// group and the son images sorted by those cells. They read the followers' created persistent
// bodies, which the followers do not give yet: the steps are owed by name.

#include "KyrCellManifoldKindGroupCarrierManager.h"
#include "KyrNotYetBuilt.h"

KyrManifoldAttribute* KyrCellManifoldPatternGroupCarrierManager::ComputeNewSpecificationAttribute(
    KyrCellManifoldGroup*, KyrCellManifoldGroup*, KyrCellManifoldsManager*) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierManager::ComputeNewSpecificationAttribute");
}

void KyrCellManifoldPatternGroupCarrierManager::AppendNewCMListFromMultipleRef(
    const KyrListPtrKyrCellManifoldGroup&, KyrGMLivePatternFollower*,
    const KyrListPtrKyrCellManifold&, KyrListPtrListPOfKyrCellManifold&) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierManager::AppendNewCMListFromMultipleRef");
}

void KyrCellManifoldPatternGroupCarrierManager::GetCreatedCellsByOutputGroup(
    KyrCellManifoldGroup*, const KyrListPtrKyrGMLiveContextualFeatureFollower&, bool, bool,
    KyrListPtrListPOfKyrCell&) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierManager::GetCreatedCellsByOutputGroup");
}

void KyrCellManifoldPatternGroupCarrierManager::GetSortedSonImageByGroup(
    const KyrListPtrListPOfKyrCell&, const KyrListPtrKyrCellManifoldGroup&,
    KyrListPtrListPOfKyrCellManifoldGroup&) {
  KYR_NOT_YET_BUILT("KyrCellManifoldPatternGroupCarrierManager::GetSortedSonImageByGroup");
}

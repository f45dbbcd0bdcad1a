// KyrGMLiveRibbonSorter: joint step types and joint cell manifolds

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::GetJointCellManifoldTypes(
    int /*i*/, const KyrListPtrKyrCellManifold& /*manifolds*/, KyrRawCollint& /*types*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetJointCellManifoldTypes");
}

void KyrGMLiveRibbonSorter::ComputeStepTypes(const KyrListPtrKyrFace& /*jointFaces*/,
                                             const KyrListPtrKyrFace& /*adjacentFaces*/,
                                             KyrRawCollint& /*types*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeStepTypes");
}

void KyrGMLiveRibbonSorter::GetJointCellManifolds(int /*i*/,
                                                  KyrListPtrKyrCellManifold& /*jointManifolds*/,
                                                  KyrListPtrKyrCellManifold& /*contextManifolds*/,
                                                  KyrListPtrKyrCellManifold& /*supportManifolds*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetJointCellManifolds");
}

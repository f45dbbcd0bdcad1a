// KyrGMLiveRibbonSorter: joint building and consolidation

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Joint building and the consolidation of bones and joints, each body being one KYR_NOT_YET_BUILT
// call with the method's name. No joint is added to the caller's list here, and the connected and
// colour flags have no effect.
int KyrGMLiveRibbonSorter::BuildJoints(const KyrListPtrKyrFace& /*faces*/,
                                       KyrListPtrKyrFilletJointData& /*joints*/, bool /*connected*/,
                                       bool /*colour*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::BuildJoints");
}

void KyrGMLiveRibbonSorter::SortSteppingBones() {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SortSteppingBones");
}

// With no parameters and no result, this can act only on what the sorter itself can reach, as with
// SortSteppingBones.
void KyrGMLiveRibbonSorter::MergeBonesAndJointsSharingCellManifold() {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::MergeBonesAndJointsSharingCellManifold");
}

// KyrGMLiveRibbonSorter: fillet joints

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Fillet joint computation, joint merging and the registering of complete-skeleton pieces, each
// reduced to a KYR_NOT_YET_BUILT call carrying the method's name. No seed is read, and no joint or
// sorter field is changed in these bodies.
int KyrGMLiveRibbonSorter::ComputeFilletJoints(const KyrListPtrKyrDRepSeed& /*seeds*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputeFilletJoints");
}

long KyrGMLiveRibbonSorter::MergeJointsSharingInterferingFaces(
    KyrListPtrKyrFilletJointData& /*newJoints*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::MergeJointsSharingInterferingFaces");
}

// first and second are plain pointers, so a caller's own pointers keep their values whatever
// happens to the joints; a new joint can come back through newJoints.
bool KyrGMLiveRibbonSorter::MergeJoints(KyrFilletJointData* /*first*/,
                                        KyrFilletJointData* /*second*/, KyrFace* /*face*/,
                                        KyrListPtrKyrFilletJointData& /*newJoints*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::MergeJoints");
}

void KyrGMLiveRibbonSorter::RegisterCompleteSkeletonPiece(
    KyrGMLiveFilletCompleteSkeletonPiece* /*piece*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::RegisterCompleteSkeletonPiece");
}

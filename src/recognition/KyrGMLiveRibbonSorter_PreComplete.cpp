// KyrGMLiveRibbonSorter: precomplete joint groups and skeleton

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::ComputePreCompleteJointGroups(
    const KyrListPtrKyrFilletBoneData& /*bones*/, const KyrListPtrKyrFace& /*freeFaces*/,
    KyrListPtrListPOfKyrFace& /*jointFaces*/, KyrListPtrListPOfKyrFilletBoneData& /*jointBones*/,
    KyrListPtrListPOfKyrEdge& /*jointEdges*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputePreCompleteJointGroups");
}

void KyrGMLiveRibbonSorter::ComputePreCompleteJointFaces(
    const KyrListPtrKyrFilletBoneData& /*bones*/, const KyrListPtrKyrFace& /*freeFaces*/,
    bool /*radiusCheck*/, KyrListPtrKyrFace& /*candidates*/,
    KyrListPtrListPOfKyrFilletBoneData& /*candidateBones*/,
    KyrListPtrListPOfKyrEdge& /*candidateEdges*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputePreCompleteJointFaces");
}

void KyrGMLiveRibbonSorter::AddTwoFaceGapJointFaces(KyrFace* /*reached1*/, KyrFace* /*reached2*/,
                                                    const KyrListPtrKyrFace& /*boneFaces*/,
                                                    const KyrListPtrKyrFace& /*allBoneFaces*/,
                                                    const KyrListPtrKyrVertex /*sideVertices*/[2],
                                                    const KyrListPtrKyrFace& /*candidates*/,
                                                    KyrListPtrKyrFace& /*ownFaces*/,
                                                    KyrListPtrListPOfKyrEdge& /*ownEdges*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::AddTwoFaceGapJointFaces");
}

void KyrGMLiveRibbonSorter::ComputePreCompleteSkeleton(const KyrListPtrKyrDRepSeed& /*working*/,
                                                       KyrListPtrKyrDRepSeed& /*created*/,
                                                       KyrListPtrKyrDRepSeed& /*trueJoints*/,
                                                       KyrListPtrKyrDRepSeed& /*absorbed*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::ComputePreCompleteSkeleton");
}

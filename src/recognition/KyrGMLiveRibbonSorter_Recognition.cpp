// KyrGMLiveRibbonSorter: bone and joint recognition

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

void KyrGMLiveRibbonSorter::RecognizeBonesAndJoints(const KyrListPtrKyrDRepSeed& /*working*/,
                                                    KyrListPtrKyrDRepSeed& /*constantBones*/,
                                                    KyrListPtrKyrDRepSeed& /*variableBones*/,
                                                    KyrListPtrKyrDRepSeed& /*joints*/,
                                                    KyrListPtrKyrDRepSeed& /*chamfers*/,
                                                    KyrListPtrKyrDRepSeed& /*skeletons*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::RecognizeBonesAndJoints");
}

int KyrGMLiveRibbonSorter::RecognizeBonesAndJointsIteration(
    const KyrListPtrKyrDRepSeed& /*working*/, KyrListPtrKyrDRepSeed& /*bones*/,
    KyrListPtrKyrDRepSeed& /*setAside*/, KyrListPtrKyrDRepSeed& /*variableBones*/,
    KyrListPtrKyrDRepSeed& /*joints*/, KyrListPtrKyrDRepSeed& /*chamfers*/,
    KyrListPtrKyrDRepSeed& /*newBones*/, KyrListPtrKyrDRepSeed& /*newVariableBones*/,
    KyrListPtrKyrDRepSeed& /*newJoints*/, KyrListPtrKyrDRepSeed& /*newChamfers*/,
    KyrListPtrKyrBoneFillet& /*ignoredBones*/, KyrListPtrKyrDRepSeed*& /*cache*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::RecognizeBonesAndJointsIteration");
}

void KyrGMLiveRibbonSorter::SaveSortedFaces(const KyrListPtrKyrDRepSeed& /*working*/,
                                            const KyrListPtrKyrDRepSeed& /*bones*/,
                                            const KyrListPtrKyrDRepSeed& /*joints*/,
                                            const KyrListPtrKyrDRepSeed& /*freeConstant*/,
                                            const KyrListPtrKyrDRepSeed& /*joined*/,
                                            const KyrListPtrKyrDRepSeed& /*setAside*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SaveSortedFaces");
}

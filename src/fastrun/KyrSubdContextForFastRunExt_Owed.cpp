#include "KyrNotYetBuilt.h"
#include "KyrSubdContextForFastRunExt.h"

KyrAdaptiveHashTable* KyrSubdContextForFastRunExt::GetSharedFaces() {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::GetSharedFaces");
}

// Coincident and clashing skins: the identical-surfaces test, the scar analysis of the
// multi-volume and the shell intersection of copies they use are not written yet.
void KyrSubdContextForFastRunExt::TakeDecisionsBeforePtVolumes_Boolean() {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::TakeDecisionsBeforePtVolumes_Boolean");
}

int KyrSubdContextForFastRunExt::TakeADecisionForSkinWithoutPosition(KyrSubdIntersectionSkin*,
                                                                     KyrOrxHashTableWithAssoc*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::TakeADecisionForSkinWithoutPosition");
}

bool KyrSubdContextForFastRunExt::SkinsHaveSameBoundary(KyrSubdIntersectionSkin*,
                                                        KyrSubdIntersectionSkin*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::SkinsHaveSameBoundary");
}

bool KyrSubdContextForFastRunExt::CompareCoincidentSkins(KyrSubdIntersectionSkin*,
                                                         KyrSubdIntersectionSkin*,
                                                         KyrSoftwareConfiguration*, bool, int&,
                                                         KyrOrxHashTableWithAssoc*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::CompareCoincidentSkins");
}

void KyrSubdContextForFastRunExt::SetToRemoveForUnpositionedSkinsClashingOutsideScar() {
  KYR_NOT_YET_BUILT(
      "KyrSubdContextForFastRunExt::SetToRemoveForUnpositionedSkinsClashingOutsideScar");
}

void KyrSubdContextForFastRunExt::SetToRemoveForSkinsClashingOutsideScar(
    KyrSubdArrayIntersectionSkinP&, KyrListPtrKyrShell&) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::SetToRemoveForSkinsClashingOutsideScar");
}

bool KyrSubdContextForFastRunExt::IsSkinClashingOutsideScar(KyrGeoFactory*,
                                                            KyrSoftwareConfiguration*,
                                                            KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                                                            KyrSubdArrayEdgeCurveP&,
                                                            KyrListPtrKyrCell&, KyrBody*&) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsSkinClashingOutsideScar");
}

// Members that the disconnection of shells calls and that other steps build.
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqShell.h"

void KyrSubdIntersectionSkin::FlattenOnConfused(const KyrSoftwareConfiguration*, KyrSubdFace*&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::FlattenOnConfused");
}

void KyrSubdIntersectionSkin::FlattenOnConfusedFaces(const KyrSoftwareConfiguration*,
                                                     KyrSubdArrayFaceP&, KyrSubdIntersectionSkin*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::FlattenOnConfusedFaces");
}

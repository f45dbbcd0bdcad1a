// Members that the disconnection of shells calls and that other steps build.
#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqShell.h"

KyrSubdCompositeShell* KyrVqShell::CreateComposite() {
  KYR_NOT_YET_BUILT("KyrVqShell::CreateComposite");
}

KyrSubdCompositeShell* KyrVqShell::CreateEmptyComposite() {
  KYR_NOT_YET_BUILT("KyrVqShell::CreateEmptyComposite");
}

void KyrVqShell::PropagatePositionVs3DDisconnector(KyrSubdBoolean, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrVqShell::PropagatePositionVs3DDisconnector");
}

KyrSubdBoolean KyrSubdBoundingFace::IsTotallyConfused() {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::IsTotallyConfused");
}

int KyrSubdIntersectionSkin::CheckPositionCompatibility(KyrVqShell*, KyrSubdBoolean, KyrSubdBoolean,
                                                        int, unsigned char) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::CheckPositionCompatibility");
}

void KyrSubdIntersectionSkin::FlattenOnConfused(const KyrSoftwareConfiguration*, KyrSubdFace*&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::FlattenOnConfused");
}

void KyrSubdIntersectionSkin::FlattenOnConfusedFaces(const KyrSoftwareConfiguration*,
                                                     KyrSubdArrayFaceP&, KyrSubdIntersectionSkin*) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::FlattenOnConfusedFaces");
}

void KyrSubdIntersectionSkin::SetToBeDeleted(int) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::SetToBeDeleted");
}

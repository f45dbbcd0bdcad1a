// Services of the bounding face to the shell and skin steps whose work is not written yet. Each
// raises the model's "operation not provided" error naming itself.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingFace.h"

KyrSubdBoundingFace* KyrSubdBoundingFace::DuplicateWithoutOuterLoops(KyrVqBody*, KyrVqBody*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::DuplicateWithoutOuterLoops");
}

void KyrSubdBoundingFace::SaveFacesForDebug(KyrSubdBoundingFace*, KyrVqShell*, KyrVqShell*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::SaveFacesForDebug");
}

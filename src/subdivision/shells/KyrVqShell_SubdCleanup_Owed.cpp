// Members that the clean-up of a shell calls and that later steps build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingFace.h"

KyrSubdBoundingFace* KyrSubdBoundingFace::CleanFullInFace(KyrVqBody*, KyrVqBody*) {
  KYR_NOT_YET_BUILT("KyrSubdBoundingFace::CleanFullInFace");
}

#include "KyrNotYetBuilt.h"
#include "KyrSubdFace.h"

void KyrSubdFace::ExtractInBody(KyrSubdFace*, KyrVqFace**, KyrVqBody**, KyrBody**) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ExtractInBody");
}

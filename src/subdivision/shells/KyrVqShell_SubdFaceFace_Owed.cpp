// Members that the face/face, position and clean-up steps of a shell call and that later steps
// build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqShell.h"

int KyrSubdIntersectionSkin::CheckPositionCompatibility(KyrVqShell*, int, int, int, unsigned char) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::CheckPositionCompatibility");
}

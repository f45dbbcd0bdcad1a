// Members that the missing-intersection, cutting and check steps of the shell call and that
// other steps build.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrVqShell.h"

KyrSubdBoolean KyrSubdFace::CheckFacePairIntersection(KyrSubdCheckParameters*, KyrSubdFace*,
                                                      KyrSubdFace*, KyrSubdBoolean,
                                                      KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdFace::CheckFacePairIntersection");
}

#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrNotYetBuilt.h"

long KyrFilletSurfaceTypeRecognizer::ComputeSupportFaces(KyrFace*, KyrFilletSurface*, bool,
                                                         KyrListPtrKyrFace[2]) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::ComputeSupportFaces");
}

long KyrFilletSurfaceTypeRecognizer::ComputeOffsetSupportFaces(KyrFace*, KyrFilletSurface*,
                                                               KyrOffsetSurface*, bool,
                                                               KyrListPtrKyrFace[2]) {
  KYR_NOT_YET_BUILT("KyrFilletSurfaceTypeRecognizer::ComputeOffsetSupportFaces");
}

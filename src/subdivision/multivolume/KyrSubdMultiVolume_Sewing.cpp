// The sewing stages of the multi-volume: they wait for the engine's sewing of skins.

#include "KyrNotYetBuilt.h"
#include "KyrSubdMultiVolume.h"

void KyrSubdMultiVolume::CompatibleSewing(KyrSubdMultiVolume*, KyrSubdBoolean, double,
                                          KyrSubdArrayEdgeP*, unsigned char) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::CompatibleSewing");
}

void KyrSubdMultiVolume::SelectSewing(KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::SelectSewing");
}

void KyrSubdMultiVolume::RetriveTouchedNonSewn(KyrSubdArrayVolumeP*, KyrSubdArrayVqShellP*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::RetriveTouchedNonSewn");
}

void KyrSubdMultiVolume::TransferNonTouched(KyrVqBody*, KyrSubdArrayVolumeP*,
                                            KyrSubdArrayVqShellP*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::TransferNonTouched");
}

KyrSubdBoolean KyrSubdMultiVolume::AnalyseSewingResult(KyrSoftwareConfiguration*, KyrSubdBoolean) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::AnalyseSewingResult");
}

void KyrSubdMultiVolume::DestroyForSew(KyrSubdArrayVolumeP*, KyrSubdArrayVqShellP*) {
  KYR_NOT_YET_BUILT("KyrSubdMultiVolume::DestroyForSew");
}

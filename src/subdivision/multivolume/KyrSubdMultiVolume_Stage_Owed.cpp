// Members of the repair of missed confusions that the pairing of skins calls and that another
// step builds.

#include "KyrNotYetBuilt.h"
#include "KyrSubdIntersectionSkin.h"

KyrSubdBoolean KyrSubdIntersectionSkin::TreatMissedConfusion(KyrSubdIntersectionSkin*,
                                                              KyrSubdBoolean&) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::TreatMissedConfusion");
}

void KyrSubdIntersectionSkin::DetachFromComposite() {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionSkin::DetachFromComposite");
}

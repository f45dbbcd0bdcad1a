// The compatible-fusion operator, which later steps build.

#include "KyrNotYetBuilt.h"
#include "KyrTopCompatible.h"

KyrTopCompatible* KyrCreateCompatibleForOrx(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrCreateCompatibleForOrx");
}

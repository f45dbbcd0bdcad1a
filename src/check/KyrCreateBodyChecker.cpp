#include "KyrCreateBodyChecker.h"

#include "KyrNotYetBuilt.h"

KyrCheckerBody* KyrCreateBodyChecker(KyrGeoFactory*, KyrTopData*, KyrBody*, KyrListPtrKyrCell*) {
  KYR_NOT_YET_BUILT("KyrCreateBodyChecker");
}

// Members that the simplification driver and the groups on closed supports call and that
// other steps build: each raises the not-yet-built error with its own name.

#include "KyrNotYetBuilt.h"
#include "KyrSimplifyClosureCache.h"
#include "KyrSimplifyGeoOperator.h"
#include "KyrSimplifyOperator.h"

int KyrSimplifyGeoOperator::FacesCoverPeriod(KyrGeoFactory*, short, bool, bool, KyrSurface*,
                                             KyrCellTagHashTable*, KyrListPtrKyrCell&, KyrCell*&) {
  KYR_NOT_YET_BUILT("KyrSimplifyGeoOperator::FacesCoverPeriod");
}


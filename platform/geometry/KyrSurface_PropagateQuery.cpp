#include "KyrSurface.h"

#include "KyrNotYetBuilt.h"

// What a surface depends on within limits is not provided yet.
void KyrSurface::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*, const KyrSurLimits&) {
  KYR_NOT_YET_BUILT("KyrSurface::PropagateQuery");
}

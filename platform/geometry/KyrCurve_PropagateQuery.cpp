#include "KyrCurve.h"

#include "KyrNotYetBuilt.h"

// What a curve depends on within limits is not provided yet.
void KyrCurve::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*, const KyrCrvLimits&) {
  KYR_NOT_YET_BUILT("KyrCurve::PropagateQuery");
}

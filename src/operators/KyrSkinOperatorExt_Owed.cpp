// The skins on surfaces closed in u or v: two or four faces joined by seams. This platform has
// no closed surface yet (planes only), so these members wait for one.

#include "KyrCrvLimits.h"
#include "KyrNotYetBuilt.h"
#include "KyrSkinOperatorExt.h"

void KyrSkinOperatorExt::MakeMultiFaces() {
  KYR_NOT_YET_BUILT("KyrSkinOperatorExt::MakeMultiFaces");
}

void KyrSkinOperatorExt::AddInternalLoopMultiFaces(int /*count*/, KyrPCurve** /*pcurves*/,
                                                   KyrCrvLimits* /*limits*/) {
  KYR_NOT_YET_BUILT("KyrSkinOperatorExt::AddInternalLoopMultiFaces");
}

KyrTopologicalOperator* KyrSkinOperatorExt::CreateCleaner() {
  KYR_NOT_YET_BUILT("KyrSkinOperatorExt::CreateCleaner");
}

void KyrSkinOperatorExt::MergeVertices(KyrVertex* /*first*/, KyrVertex* /*second*/) {
  KYR_NOT_YET_BUILT("KyrSkinOperatorExt::MergeVertices");
}

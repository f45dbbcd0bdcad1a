// The skins on surfaces closed in u or v: two or four faces joined by seams, whose collapsed
// sides merge their vertices through a toolbox of the extension. This platform has no closed
// surface yet (planes only), so the faces themselves wait for one.

#include "KyrCrvLimits.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrSkinOperatorExt.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"

void KyrSkinOperatorExt::MakeMultiFaces() {
  KYR_NOT_YET_BUILT("KyrSkinOperatorExt::MakeMultiFaces");
}

void KyrSkinOperatorExt::AddInternalLoopMultiFaces(int /*count*/, KyrPCurve** /*pcurves*/,
                                                   KyrCrvLimits* /*limits*/) {
  KYR_NOT_YET_BUILT("KyrSkinOperatorExt::AddInternalLoopMultiFaces");
}

KyrTopologicalOperator* KyrSkinOperatorExt::CreateCleaner() {
  // Made once, on the extension's data without its journal: the merges it makes are the skin's
  // own cooking, journalled by the skin as a whole.
  KyrTopologicalOperator*& cleaner = CleanerSlot();
  if (!cleaner) {
    KyrTopData data(GetTopData());
    data.SetJournal(nullptr);
    cleaner = KyrCreateTopologicalOperator(GetFactory(), &data, nullptr, nullptr);
    if (!cleaner) KYR_THROW(KyrOrxNoMoreMemory());
  }
  return cleaner;
}

void KyrSkinOperatorExt::MergeVertices(KyrVertex* first, KyrVertex* second) {
  CreateCleaner()->MergeVertices(first, second, 0, nullptr, nullptr);
}

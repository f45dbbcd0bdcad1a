// The modified zone of a live edit against the pattern's instances, the widening of a partial
// instance move, the erasure check and the best rebuilt pattern. They need the modified-zone
// body of the cell-manifolds manager and the pattern rebuild, which are not in this layer yet.

#include "KyrGMLivePatternUtilities.h"
#include "KyrNotYetBuilt.h"

void KyrGMLivePatternUtilities::GetModifiedZoneBody(KyrCellManifoldsManager*, KyrBody*&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetModifiedZoneBody");
}

long KyrGMLivePatternUtilities::CheckAndCorrectVariationalOutput(KyrListPtrKyrCellManifold&,
                                                                 KyrListPtrKyrMathTransformation&,
                                                                 KyrBody*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::CheckAndCorrectVariationalOutput");
}

long KyrGMLivePatternUtilities::CheckEdgesToErase(KyrCellManifoldPatternNavigator*,
                                                  const KyrListPtrKyrCellManifold&, KyrLiveBody*,
                                                  const KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::CheckEdgesToErase");
}

KyrPersistentBody* KyrGMLivePatternUtilities::CreateBestResultPersistentBody(
    const KyrListPtrKyrManifoldParameter&, KyrPersistentCellInfra*, KyrtfoPersistentContext*,
    KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::CreateBestResultPersistentBody");
}

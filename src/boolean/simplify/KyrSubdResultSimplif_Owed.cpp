// Members of other parts of the library that the simplification of the result calls and that
// are not there yet.

#include "KyrNotYetBuilt.h"
#include "KyrSubdResultSimplifOwed.h"

namespace KyrSubdResultSimplifOwed {

bool IsSharedCell(KyrBooleanFaceEqualityManager*, KyrCell*) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetSharedCells");
}
void AppendSharedEdges(KyrBooleanFaceEqualityManager*, KyrCellHashTable&) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetSharedEdges");
}
bool IsGeneratedByOldRun(KyrSubdContextForFastRunExt*, KyrVqEdge*) {
  KYR_NOT_YET_BUILT("KyrSubdContextForFastRunExt::IsGeneratedByOldRun");
}
bool IsEdgeBoundingDifferentGroups(KyrBody*, KyrCell*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal");
}

}  // namespace KyrSubdResultSimplifOwed

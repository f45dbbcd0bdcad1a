// Members of other parts of the library that the simplification of the result calls and that
// are not there yet.

#include "KyrCell.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrVqEdge.h"

namespace KyrSubdResultSimplifOwed {

bool IsSharedCell(KyrBooleanFaceEqualityManager*, KyrCell*) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetSharedCells");
}
void AppendSharedEdges(KyrBooleanFaceEqualityManager*, KyrCellHashTable&) {
  KYR_NOT_YET_BUILT("KyrBooleanFaceEqualityManager::GetSharedEdges");
}
bool IsGeneratedByOldRun(KyrSubdContextForFastRunExt* context, KyrVqEdge* edge) {
  return context->IsGeneratedByOldRun(edge ? static_cast<KyrCell*>(edge->GetInterface()) : nullptr);
}
bool IsEdgeBoundingDifferentGroups(KyrBody* body, KyrCell* edge, KyrOrxJournalList* journal) {
  return KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(edge, body, journal);
}

}  // namespace KyrSubdResultSimplifOwed

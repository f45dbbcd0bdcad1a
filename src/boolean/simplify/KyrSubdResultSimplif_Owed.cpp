// Members of other parts of the library that the simplification of the result calls and that
// are not there yet.

#include "KyrAdaptiveHashTable.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrMultiPAD.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrVqEdge.h"

namespace KyrSubdResultSimplifOwed {

bool IsSharedCell(KyrBooleanFaceEqualityManager* manager, KyrCell* cell) {
  // A null manager, a manager without a table and a null cell all give false, so Locate is reached
  // only with a table and a cell.
  KyrAdaptiveHashTable* shared = manager ? manager->GetSharedCells() : nullptr;
  return shared && cell && shared->Locate(cell);
}
void AppendSharedEdges(KyrBooleanFaceEqualityManager* manager, KyrCellHashTable& edges) {
  KyrAdaptiveHashTable* shared = manager ? manager->GetSharedEdges() : nullptr;
  // The null test sits in the loop condition, so without a table `edges` stays as it was; indices
  // here start at 0.
  for (int i = 0; shared && i < shared->Size(); ++i)
    edges.Insert(static_cast<KyrCell*>(shared->Get(i)));
}
bool IsGeneratedByOldRun(KyrSubdContextForFastRunExt* context, KyrVqEdge* edge) {
  // `context` must not be null here, unlike in the two functions below; a null `edge` is passed on
  // as a null cell.
  return context->IsGeneratedByOldRun(edge ? static_cast<KyrCell*>(edge->GetInterface()) : nullptr);
}
bool IsReusingOldRun(KyrSubdContextForFastRunExt* context) {
  // Any status but KyrFastRunImpossible counts, provided backup mode is off.
  return context && context->GetStatus() != KyrFastRunImpossible && !context->GetBackUpMode();
}
bool IsPersistentInput(KyrSubdContextForFastRunExt* context, KyrCell* cell) {
  KyrMultiPAD* analysis = context ? context->GetMultiPAD() : nullptr;
  // Without a context or its analysis, no cell counts as persistent.
  return analysis && cell && analysis->IsPersistent(cell);
}
bool IsEdgeBoundingDifferentGroups(KyrBody* body, KyrCell* edge, KyrOrxJournalList* journal) {
  // The callee takes the edge before the body.
  return KyrGMTessformUtilities::IsEdgeBoundingDifferentsGroupsThroughJournal(edge, body, journal);
}

}  // namespace KyrSubdResultSimplifOwed

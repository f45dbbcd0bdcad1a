// The journal of a confused edge made by the topology intersection: its model edge comes from
// the model cells of the edges it lies on.

#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"

namespace {

// Appends the model cell of the container of `edge` to `parents`, once.
void AddContainerCell(KyrSubdOccurence* edge, KyrListPtrKyrIOrxObject& parents) {
  KyrSubdOccurence* container = edge ? edge->GetContainer() : nullptr;
  KyrCell* cell = container ? container->GetClassItf() : nullptr;
  if (cell && !parents.Locate(cell)) parents.Append(cell);
}

}  // namespace

void KyrSubdConfusedEdge::BuildJournal(KyrOrxJournalList* journal, bool full) {
  if (!journal) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* linked = GetConfusedEdge();
  if (!IsLive(linked)) linked = nullptr;
  if (KyrCell* created = GetClassItf()) {
    KyrListPtrKyrIOrxObject parents;
    AddContainerCell(this, parents);
    AddContainerCell(linked, parents);
    journal->ReportCreation(parents, created);
  }
  if (!full) return;
  BuildJournalExtremities(journal);
  if (linked) linked->BuildJournalExtremities(journal);
}

// Journal reports of the images that a clone manager gave to cells: each cell whose image is
// another cell is reported modified into it, so that a journal follows cells through a copy.

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrVqCell.h"

namespace {

constexpr int kModification = 23;

// Reports `cell` modified into its image when the cell is of dimension `dimension` or more and
// its image is another cell.
void ReportImageOf(KyrOrxJournalList& journal, int dimension, KyrCell* cell,
                   const KyrCloneManager& manager) {
  KyrVqCell* implementation = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!implementation || implementation->GetDimension() < dimension) return;
  auto* image = dynamic_cast<KyrCell*>(manager.ReadImage(static_cast<KyrIOrxObject*>(cell)));
  if (!image || image == cell) return;
  KyrListPtrKyrIOrxObject before;
  before.Append(cell);
  KyrListPtrKyrIOrxObject after;
  after.Append(image);
  journal.Report(kModification, before, after);
}

}  // namespace

void KyrSubdBooleanOperators::ReportGeometriesInJournal(KyrOrxJournalList* journal, int dimension,
                                                        const KyrListPtrKyrCell& cells,
                                                        KyrCloneManager* manager) {
  if (dimension >= 3 || !journal || !manager) return;
  for (int i = 1; i <= cells.Size(); ++i) ReportImageOf(*journal, dimension, cells[i], *manager);
}

void KyrSubdBooleanOperators::ReportGeometriesInJournal(KyrOrxJournalList* journal, int dimension,
                                                        const KyrAdaptiveHashTable& cells,
                                                        KyrCloneManager* manager) {
  if (dimension >= 3 || !journal || !manager) return;
  for (int i = 0; i < cells.Size(); ++i)
    ReportImageOf(*journal, dimension, static_cast<KyrCell*>(cells.Get(i)), *manager);
}

// One-call journal scans and the report of one journal order between two lists of cells.

#include <memory>

#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalScanner.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"

void KyrTopJournalTools::GetAllGeometries(KyrOrxJournalList* journal, int mode,
                                          KyrOrxHashTable* tables[6],
                                          KyrOrxHashTableWithAssoc* numbers, unsigned char faces,
                                          unsigned char edges, unsigned char vertices,
                                          unsigned char copyUntassed) {
  // A mode other than 0 or 1 scans both sides.
  const KyrTopJournalScanner::Type type = mode == 1   ? KyrTopJournalScanner::Parents
                                          : mode == 0 ? KyrTopJournalScanner::Children
                                                      : KyrTopJournalScanner::ParentsAndChildren;
  std::unique_ptr<KyrTopJournalScanner> scanner(
      CreateTopJournalScanner(type, faces, edges, vertices, copyUntassed, tables, numbers));
  if (!scanner) {
    KyrOrxnull("KyrTopJournalTools", __LINE__);
    return;
  }
  scanner->GetAllGeometriesInJournal(journal);
}

// The item type follows the counts of cells on each side; every cell must be there, and the
// dimensions decide whether the order can be a change of one cell or only a creation.
void KyrTopJournalTools::CreateCellJournalOrder(KyrOrxJournalList* journal,
                                                const KyrListPtrKyrCell* inputs,
                                                const KyrListPtrKyrCell* outputs) {
  // A null list counts as an empty one.
  const int nbInputs = inputs ? inputs->Size() : 0;
  const int nbOutputs = outputs ? outputs->Size() : 0;
  if (nbInputs == 0 && nbOutputs == 0) return;
  if (!journal) KyrSubdBlockThrowInternalError(0x2000d);
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrIOrxObject lasts;
  // -2 means that no cell has been read yet. The first cell met, input or output, sets the
  // dimension that the others are compared with.
  int dimension = -2;
  bool sameDimension = true;
  // Both calls share `dimension`, so outputs are compared with inputs as well as with each other.
  // A null cell throws before anything is reported.
  auto gather = [&](const KyrListPtrKyrCell* cells, KyrListPtrKyrIOrxObject& into) {
    if (!cells) return;
    for (KyrCell* cell : *cells) {
      if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
      const int own = KyrTopJournalToolsCells::DimensionOf(cell);
      if (dimension == -2) dimension = own;
      if (own != dimension) sameDimension = false;
      into.Append(cell);
    }
  };
  gather(inputs, firsts);
  gather(outputs, lasts);
  int type = KyrOrxJournal::Creation;
  // The order of the tests matters: without outputs the item is a deletion whatever the
  // dimensions, and the same single cell on both sides is a keep, not a modification. One face
  // into three is a subdivision, two faces into one or into two an absorption, two edges into one
  // face a creation.
  if (nbOutputs == 0) {
    type = KyrOrxJournal::Deletion;
  } else if (nbInputs == 1 && nbOutputs == 1 && firsts[1] == lasts[1]) {
    journal->ReportKeeping(firsts[1]);
    return;
  } else if (nbInputs == 0 || !sameDimension) {
    type = KyrOrxJournal::Creation;
  } else if (nbInputs == 1) {
    type = nbOutputs == 1 ? KyrOrxJournal::Modification : KyrOrxJournal::Subdivision;
  } else {
    type = KyrOrxJournal::Absorption;
  }
  // The inputs are passed on for a creation too, so an edge swept into a face, for example, stays
  // recorded as its parent.
  journal->Report(type, firsts, lasts);
}

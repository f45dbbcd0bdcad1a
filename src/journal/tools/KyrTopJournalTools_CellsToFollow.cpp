// The cells that the journal must follow, per body: the faces, and the edges and vertices that
// bound at most one kept upper cell (see CellHashTableAssocList::RetrieveCellsToFollow).

#include "CellHashTableAssocList.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"

namespace {
// A new table of the cells to follow of `links` (empty when there are no links).
KyrCellHashTable* CellsToFollowOf(const CellHashTableAssocList* links, unsigned char full,
                                  unsigned char imprintOnly, unsigned char withVolumes) {
  KyrListPtrKyrCell cells;
  if (links) links->RetrieveCellsToFollow(full != 0, cells, imprintOnly != 0, withVolumes != 0);
  auto* table = new KyrCellHashTable(2 * cells.Size());
  for (KyrCell* cell : cells) table->Insert(cell);
  return table;
}

// Appends the cells to follow of `links` to `table`.
void AddCellsToFollow(KyrCellHashTable& table, const CellHashTableAssocList* links,
                      unsigned char full, unsigned char imprintOnly, unsigned char withVolumes) {
  if (!links) return;
  KyrListPtrKyrCell cells;
  links->RetrieveCellsToFollow(full != 0, cells, imprintOnly != 0, withVolumes != 0);
  for (KyrCell* cell : cells) table.Insert(cell);
}
}  // namespace

void KyrTopJournalTools::RetrieveCellsToFollow(unsigned char full, KyrCellHashTable** copied,
                                               KyrCellHashTable** notCopied,
                                               KyrCellHashTable** output, unsigned char imprintOnly,
                                               unsigned char withVolumes) {
  const int general = KyrTopJournalToolsCells::GeneralLevel(RetrieveConfiguration());
  const unsigned char linksFull =
      general >= KyrTopJournalToolsCells::CellsToFollowFixForFullJournalThreshold() ? full : 0;
  Init_UpwardLinksForAllBodies(linksFull);

  if (output) *output = CellsToFollowOf(GetTableForOutputBody(), full, imprintOnly, withVolumes);

  // Every input body must be declared copied or not copied before its cells can be followed.
  KyrCellHashTable* copiedCells = copied ? new KyrCellHashTable() : nullptr;
  KyrCellHashTable* notCopiedCells = notCopied ? new KyrCellHashTable() : nullptr;
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    int kind = 0;
    const CellHashTableAssocList* links = GetTableForInputBody(i, kind);
    if (kind == 40) {
      if (copiedCells) AddCellsToFollow(*copiedCells, links, full, imprintOnly, withVolumes);
    } else if (kind == 41) {
      if (notCopiedCells) AddCellsToFollow(*notCopiedCells, links, full, imprintOnly, withVolumes);
    } else {
      delete copiedCells;
      delete notCopiedCells;
      if (output) {
        delete *output;
        *output = nullptr;
      }
      KyrSubdBlockThrowInternalError();
    }
  }
  if (copied) *copied = copiedCells;
  if (notCopied) *notCopied = notCopiedCells;
}

void KyrTopJournalTools::RetrieveCellsToFollow(unsigned char full, KyrCellHashTable*& copied,
                                               KyrCellHashTable*& notCopied,
                                               KyrCellHashTable*& output, unsigned char imprintOnly,
                                               unsigned char withVolumes) {
  if (copied || notCopied || output) KyrSubdBlockThrowInternalError();
  RetrieveCellsToFollow(full, &copied, &notCopied, &output, imprintOnly, withVolumes);
}

// Validity of the parents and children of journal items: a valid parent is a followed cell of an
// input body, a valid child a followed cell of the output body.

#include <array>
#include <vector>

#include "CellHashTableAssocList.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;

// A missing table counts as one that does not hold the cell.
bool InEither(KyrCellHashTable* first, KyrCellHashTable* second, KyrCell* cell) {
  return (first && first->Locate(cell)) || (second && second->Locate(cell));
}

// Keeps the order of first appearance, so a parent named twice gives one entry.
void AppendOnce(KyrListPtrKyrIOrxObject& list, KyrCell* cell) {
  if (!list.Locate(cell)) list.Append(cell);
}
}  // namespace

// Works in two steps: each parent is kept, or with `retrieve` replaced by the followed cells above
// it; then with `minimal` the cells covered by a lower one are dropped. Results are added to
// `valid` without clearing it. The return value is false as soon as a parent was not followed
// itself or a cell was dropped, even if replacements were found.
bool KyrTopJournalTools::GetValidInputCells(const KyrListPtrKyrIOrxObject& parents,
                                            KyrCellHashTable* copied, KyrCellHashTable* notCopied,
                                            KyrCellHashTable*, KyrListPtrKyrIOrxObject& valid,
                                            unsigned char retrieve, unsigned char minimal,
                                            unsigned char) {
  bool allValid = true;
  KyrListPtrKyrIOrxObject kept;
  for (KyrIOrxObject* parent : parents) {
    if (!parent) continue;
    KyrCell* cell = AsCell(parent);
    if (!cell) {
      allValid = false;
      continue;
    }
    if (InEither(copied, notCopied, cell)) {
      AppendOnce(kept, cell);
      continue;
    }
    allValid = false;
    // Retrieval needs both tables, since RetrieveValidCells throws when one is null; the test
    // above accepts null tables.
    if (retrieve) {
      KyrListPtrKyrIOrxObject above;
      RetrieveValidCells(copied, notCopied, cell, above);
      for (KyrIOrxObject* up : above) AppendOnce(kept, AsCell(up));
    }
  }
  if (!minimal) {
    // Without the minimal step the cells stay in the order of the parents; with it they come out
    // by rising dimension.
    valid.Append(kept);
    return allValid;
  }

  // Lowest dimensions first: a kept cell above an earlier one is covered by it and dropped.
  std::array<KyrCellHashTable, 4> buckets;
  // Take a kept face F and an edge E bounding it: E goes into bucket 1 and F into bucket 2. E is
  // visited first, is added and marks F as covered; F is then dropped and the result is false.
  for (KyrIOrxObject* object : kept) {
    KyrCell* cell = AsCell(object);
    const int dimension = DimensionOf(cell);
    if (dimension >= 0 && dimension <= 3) buckets[dimension].Insert(cell);
  }
  KyrCellHashTable covered;
  for (const KyrCellHashTable& bucket : buckets) {
    // The cell hash tables are indexed from 0, unlike the lists, which start at 1.
    for (int i = 0; i < bucket.Size(); ++i) {
      KyrCell* cell = bucket.Get(i);
      if (covered.Locate(cell)) {
        allValid = false;
        continue;
      }
      valid.Append(cell);
      // The whole upward closure is marked, so a vertex also covers a face when the edge between
      // them was not kept.
      GetUpwardCellsInAllInputBodies(cell, covered);
    }
  }
  return allValid;
}

// Climbs from the cell through the links of each input body and collects the first followed cells
// met on each path. A cell that is already followed is its own answer.
void KyrTopJournalTools::RetrieveValidCells(KyrCellHashTable* copied, KyrCellHashTable* notCopied,
                                            KyrCell* cell, KyrListPtrKyrIOrxObject& valid) {
  if (!copied || !notCopied || !cell) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    int kind = 0;
    const CellHashTableAssocList* links = GetTableForInputBody(i, kind);
    KyrListPtrKyrCell work;
    KyrCellHashTable seen;
    work.Append(cell);
    // The list grows while it is walked, as the cells above are appended to its end; the size must
    // therefore be read at each turn.
    for (int w = 1; w <= work.Size(); ++w) {
      KyrCell* current = work[w];
      if (!current) KyrSubdBlockThrowInternalError();
      // Several paths can lead to one cell, such as a volume reached through two of its faces; it
      // is treated only once per body.
      if (!seen.Insert(current)) continue;
      if (InEither(copied, notCopied, current)) {
        AppendOnce(valid, current);
        // The climb stops at a followed cell, so the cells above it are not collected through it.
        continue;
      }
      if (links) links->GetAllAssocCells(current, work, -1);
    }
  }
}

// Unlike RetrieveValidCells, this climbs to the top without stopping at followed cells, and the
// walk starts from the cells above, leaving the given cell out.
void KyrTopJournalTools::GetUpwardCellsInAllInputBodies(KyrCell* cell, KyrCellHashTable& upward) {
  if (!cell) KyrSubdBlockThrowInternalError();
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    int kind = 0;
    const CellHashTableAssocList* links = GetTableForInputBody(i, kind);
    if (!links) continue;
    KyrListPtrKyrCell work;
    KyrCellHashTable seen;
    links->GetAllAssocCells(cell, work, -1);
    for (int w = 1; w <= work.Size(); ++w) {
      KyrCell* current = work[w];
      if (!current || !seen.Insert(current)) continue;
      upward.Insert(current);
      links->GetAllAssocCells(current, work, -1);
    }
  }
}

// Only the output table decides. Null children are skipped and leave the verdict alone, while an
// object that is no followed cell makes it false. Nothing is merged: a child named twice is added
// twice.
bool KyrTopJournalTools::GetValidResultCells(const KyrListPtrKyrIOrxObject& children,
                                             KyrCellHashTable*, KyrCellHashTable*,
                                             KyrCellHashTable* output,
                                             KyrListPtrKyrIOrxObject& valid) {
  bool allValid = true;
  for (KyrIOrxObject* child : children) {
    if (!child) continue;
    KyrCell* cell = AsCell(child);
    // Without an output table every non-null child is refused.
    if (cell && output && output->Locate(cell)) {
      valid.Append(cell);
    } else {
      allValid = false;
    }
  }
  return allValid;
}

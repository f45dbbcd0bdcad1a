// Inside cells and border cells: vertices and edges that bound two or more cells of a body lie
// inside it; the journal replaces them by the followed cells around them.

#include <memory>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrIOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;
using KyrTopJournalToolsCells::IsVertexOrEdge;
using KyrTopJournalToolsCells::LinksComputedElsewhere;
using KyrTopJournalToolsCells::NbBoundedCells;

// Whether `cell` is a vertex or an edge bounding two or more cells of `body`.
bool IsInternalTo(KyrCell* cell, KyrBody* body) {
  // Membership in `body` is not tested here, only the dimension and the count of bounded cells.
  return IsVertexOrEdge(cell) && NbBoundedCells(cell, body, 1) >= 2;
}
}  // namespace

// Returns 1 when the cell belongs to the body and bounds at least two of its cells, and adds to
// `outerCells` the cells met around it. Nothing clears the list or looks for duplicates: for a
// vertex whose iterator gives edges e1 and e2, both between faces F1 and F2, each face is added
// twice.
int KyrTopJournalTools::IsInsideCell(KyrCell* cell, KyrBody* body, KyrListPtrKyrCell& outerCells) {
  if (!cell) {
    KyrOrxnull();
    return 0;
  }
  if (!IsInBody(cell, body) || NbBoundedCells(cell, body, 1) < 2) return 0;
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!impl) return 0;
  std::unique_ptr<KyrBoundedCellsIterator> bounded(impl->CreateBoundedCellsIterator(body));
  if (!bounded) return 1;
  while (KyrCell* upper = bounded->Next(nullptr, nullptr)) {
    // Faces end the climb. A lower cell that is itself inside is replaced by what surrounds it;
    // one that is not returns 0 before adding anything, so it is added here.
    if (DimensionOf(upper) == 2)
      outerCells.Append(upper);
    else if (!IsInsideCell(upper, body, outerCells))
      outerCells.Append(upper);
  }
  return 1;
}

void KyrTopJournalTools::SortBorderCells(KyrListPtrKyrIOrxObject& cells, KyrCellHashTable& table) {
  // The table of internal cells is built once and then reused: while it exists, later calls do not
  // read `table`.
  if (!outputInternalCells_) {
    outputInternalCells_ = new KyrCellHashTable(64);
    KyrTopJournalToolsCells::EnsureOwnUpwardLinks(outputBody_);
    for (int i = 0; i < table.Size(); ++i) {
      KyrCell* cell = table.Get(i);
      if (LinksComputedElsewhere(cell, outputBody_)) continue;
      if (IsInternalTo(cell, outputBody_)) outputInternalCells_->Insert(cell);
    }
  }
  // Going from the last position down keeps the positions still to visit unchanged after a
  // removal.
  for (int i = cells.Size(); i >= 1; --i) {
    if (!cells[i]) {
      KyrOrxnull();
      continue;
    }
    KyrCell* cell = AsCell(cells[i]);
    if (cell && outputInternalCells_->Locate(cell)) cells.RemovePosition(i);
  }
}

// Same removal as SortBorderCells, but each cell is tested directly against the given body, with
// no stored table, so the body may differ between calls.
void KyrTopJournalTools::SortBorderCellsEx(KyrListPtrKyrIOrxObject& cells, KyrBody* body) {
  for (int i = cells.Size(); i >= 1; --i) {
    KyrCell* cell = AsCell(cells[i]);
    if (cell && IsVertexOrEdge(cell) && IsInBody(cell, body) && IsInternalTo(cell, body))
      cells.RemovePosition(i);
  }
}

void KyrTopJournalTools::CellFromJournalInBodies(KyrCellHashTable& table) {
  KyrSoftwareConfiguration* configuration = RetrieveConfiguration();
  const bool ownCellsAllowed =
      configuration && configuration->GetOrxLevel("Orx_Versionning_Projection_AllDistances") >=
                           KyrTopJournalToolsCells::NoInsideCellsThreshold();
  CellFromJournalInBodies(table, ownCellsAllowed);
}

void KyrTopJournalTools::CellFromJournalInBodies(KyrCellHashTable& table, bool ownCellsAllowed) {
  if (insideCells_) return;
  // One table is appended per input body, even for a null one, so that position i here matches
  // position i of inputBodies_.
  insideCells_ = new KyrRawCollPV(inputBodies_.Size());
  for (KyrBody* body : inputBodies_) {
    auto* inside = new KyrCellHashTable(64);
    insideCells_->Append(inside);
    if (!body) {
      KyrOrxnull();
      continue;
    }
    KyrTopJournalToolsCells::EnsureOwnUpwardLinks(body);
    KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
    // Both ways keep cells that are in `table` and internal to the body; the choice is which set
    // to walk. With 40 members counted against a table of 1000, the body's own cells are walked
    // and looked up in `table`.
    if (impl && ownCellsAllowed && impl->GetNbMembersWithUpwardLinks() < table.Size()) {
      std::unique_ptr<KyrCellHashTable> own(body->GetAllCells(-1));
      for (int i = 0; own && i < own->Size(); ++i) {
        KyrCell* cell = own->Get(i);
        if (table.Locate(cell) && IsInternalTo(cell, body)) inside->Insert(cell);
      }
      continue;
    }
    for (int i = 0; i < table.Size(); ++i) {
      KyrCell* cell = table.Get(i);
      if (LinksComputedElsewhere(cell, body)) continue;
      if (IsInternalTo(cell, body)) inside->Insert(cell);
    }
  }
}

// The index counts from 1, as in inputBodies_. Null comes back before the tables are built or when
// out of range; the table returned still belongs to insideCells_.
KyrCellHashTable* KyrTopJournalTools::GetInsideCellsOfInputBody(int index) const {
  if (!insideCells_ || index < 1 || index > insideCells_->Size()) return nullptr;
  return static_cast<KyrCellHashTable*>((*insideCells_)[index]);
}

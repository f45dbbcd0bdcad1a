// The questions asked of the history of persistent cells: parents, created, modified and
// previously modified cells, exclusive children, all created or modified cells.

#include <climits>

#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellsJournal.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

using Item = KyrPersistentCellsJournalItem;
using PCellTable = KyrTFOHashTable<KyrPersistentCell>;

// A macro, so that __FILE__ and __LINE__ give the place where the bad data was met and not a
// shared helper.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace {

// Tables are indexed from 0 and lists from 1, which matters when a loop is moved from one to the
// other. The list is appended to, not cleared first.
void ToList(const PCellTable& table, KyrListPtrKyrPersistentCell& list) {
  for (int i = 0; i < table.Size(); ++i) list.Append(table.Get(i));
}

// Nulls are skipped here, so a table filled through this helper holds none.
void Insert(PCellTable& table, const KyrListPtrKyrPersistentCell& list) {
  for (KyrPersistentCell* cell : list)
    if (cell) table.Insert(cell);
}

// True for an empty list, so an item without parents passes this test while it fails SomeIn.
bool AllIn(const KyrListPtrKyrPersistentCell& cells, const PCellTable& set) {
  for (KyrPersistentCell* cell : cells)
    if (!set.Contains(cell)) return false;
  return true;
}

bool SomeIn(const KyrListPtrKyrPersistentCell& cells, const PCellTable& set) {
  for (KyrPersistentCell* cell : cells)
    if (set.Contains(cell)) return true;
  return false;
}

// An item set in insertion order.
class ItemTable {
 public:
  // A null item is ignored and reported as 0, so callers can insert straight from the item lists
  // of a cell.
  int Insert(Item* item) { return item ? table_.Insert(item) : 0; }
  int Size() const { return table_.Size(); }
  // Indexes follow insertion, which lets a loop fix its end first and find the items added
  // meanwhile in the next pass.
  Item* Get(int index) const { return static_cast<Item*>(table_.Get(index)); }
  void RemoveAll() { table_.RemoveAll(); }

 private:
  KyrOrxHashTable table_{16};
};

}  // namespace

// Parents ---------------------------------------------------------------------------------------

void KyrPersistentCellsJournal::GetCellParents(KyrPersistentCell* cell,
                                               KyrListPtrKyrPersistentCell& parents,
                                               unsigned char& hasInfo, int& info,
                                               unsigned char onlyCreation,
                                               unsigned char onlyModification,
                                               KyrListPtrKyrPersistentBody* inputBodies,
                                               const KyrListPtrKyrPersistentCell* visited) const {
  parents.RemoveAll();
  hasInfo = 0;
  info = 0;
  if (!cell) return;
  // Ending items are those that have the cell as a child, so their parents are its direct parents.
  for (Item* item : cell->GetPersistentJournalEndingItems()) {
    if (!item) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    if (onlyModification && item->GetType() != Item::kModification) continue;
    if (onlyCreation && item->GetType() != Item::kCreation) continue;
    parents.Append(item->GetParents());
    // Among the direct items the last one with an information wins: 3 then 5 gives 5.
    if (item->HasInfo()) {
      info = item->GetInfo();
      hasInfo = 1;
    }
  }
  parents.RemoveDuplicates();
  // Below this level the answer stops at the direct parents.
  if (Level("NewFillJournal") < KyrOrxVersionLevel_GMTessform_Aster_02 || parents.Size() == 0)
    return;
  // Up the ancestry, once through each cell.
  KyrListPtrKyrPersistentCell seen;
  // Starting from the cell itself and the cells already climbed by the callers keeps a cycle in
  // the history from recursing without end. It stops the climb, not the listing: a seen cell may
  // still appear among the parents.
  seen.Append(cell);
  if (visited) seen.Append(*visited);
  // A copy, because the filter prunes it and parents grows during the loop. A parent filtered out
  // here stays in the answer but its own ancestors are not searched through it.
  KyrListPtrKyrPersistentCell work = parents;
  if (inputBodies) FilterPersistentCellsWithRepresentationInInputBodies(work, *inputBodies);
  for (KyrPersistentCell* parent : work) {
    if (!parent) KYR_INVALID_DATA();
    if (seen.Locate(parent)) continue;
    KyrListPtrKyrPersistentCell sub;
    unsigned char subHas = 0;
    int subInfo = 0;
    GetCellParents(parent, sub, subHas, subInfo, onlyCreation, onlyModification, inputBodies,
                   &seen);
    parents.Append(sub);
    // An ancestor's information is used only if none was found nearer, and the first ancestor
    // branch that has one wins.
    if (!hasInfo && subHas) {
      hasInfo = 1;
      info = subInfo;
    }
    seen.Append(parent);
  }
  // Two parents can lead to the same ancestor, since the recursive calls copy seen and do not add
  // to it, so the merged list is reduced again.
  parents.RemoveDuplicates();
}

// Input-body filter ------------------------------------------------------------------------------

void KyrPersistentCellsJournal::FilterPersistentCellsWithRepresentationInInputBodies(
    KyrListPtrKyrPersistentCell& cells, const KyrListPtrKyrPersistentBody& inputBodies) const {
  // Removes from the list the cells that have, in one of the bodies, a representation among that
  // body's expected cells. A null expected table removes nothing for its body.
  for (KyrPersistentBody* body : inputBodies) {
    if (!body) KYR_INVALID_DATA();
    const KyrCellHashTable* expected = body->GetExpectedCellsForReporting_NoDeleteHashTable(*context_);
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrPersistentCell* cell = cells[i];
      if (!cell) KYR_INVALID_DATA();
      KyrListPtrKyrCell representation;
      cell->GetRepresentationInContainer(*context_, body, representation);
      for (KyrCell* rep : representation)
        if (expected && rep && expected->Locate(rep)) {
          // Only marked here, so positions stay stable while the list is scanned.
          cells[i] = nullptr;
          break;
        }
    }
    // Runs backwards so that a removal does not shift positions still to be visited. It must
    // finish before the next body, where a null entry would be taken as invalid data.
    for (int i = cells.Size(); i >= 1; --i)
      if (!cells[i]) cells.RemovePosition(i);
  }
}

void KyrPersistentCellsJournal::FilterPersistentCellsWithRepresentationInInputBodies(
    const KyrListPtrKyrPersistentCell& cells, const KyrListPtrKyrPersistentBody& inputBodies,
    PCellTable& out) const {
  // This variant leaves cells untouched: out starts with all of them and loses those represented
  // among the expected cells of a body.
  out.RemoveAll();
  Insert(out, cells);
  for (KyrPersistentBody* body : inputBodies) {
    if (!body) KYR_INVALID_DATA();
    const KyrCellHashTable* expected = body->GetExpectedCellsForReporting_NoDeleteHashTable(*context_);
    for (KyrPersistentCell* cell : cells) {
      if (!cell) KYR_INVALID_DATA();
      KyrListPtrKyrCell representation;
      cell->GetRepresentationInContainer(*context_, body, representation);
      for (KyrCell* rep : representation)
        if (expected && rep && expected->Locate(rep)) {
          out.Remove(cell);
          break;
        }
    }
  }
}

// Created cells ---------------------------------------------------------------------------------

void KyrPersistentCellsJournal::GetCreatedCells(KyrPersistentCell* cell,
                                                KyrListPtrKyrPersistentCell& out,
                                                KyrListPtrKyrPersistentBody& inputBodies,
                                                int infoFilter, unsigned char exclusive,
                                                KyrListPtrKyrPersistentCell* visited) {
  out.RemoveAll();
  // The outermost call owns the visited list and deletes it at the end. Recursive calls receive
  // that same list, so a cell explored in one branch is not explored again in another.
  KyrListPtrKyrPersistentCell* ownVisited = visited ? nullptr : new KyrListPtrKyrPersistentCell;
  if (!visited && !ownVisited) KYR_INVALID_DATA();
  KyrListPtrKyrPersistentCell& seen = visited ? *visited : *ownVisited;
  seen.Append(cell);
  PCellTable result(101);
  if (cell) {
    KyrListPtrKyrPersistentCell frontier;
    frontier.Append(cell);
    // At this level the search also starts from the modified states of the cell, so that creations
    // made from a later state are found. Below it only the cell itself is the start.
    const bool improved =
        Level("ImprovePCellsJournal") >= KyrOrxVersionLevel_GMTessform_Aster_01;
    if (improved) {
      KyrListPtrKyrPersistentCell modified;
      GetModifiedCells(frontier, modified);
      frontier.Append(modified);
      frontier.RemoveDuplicates();
    }
    int scanned = 0;
    ItemTable starting;
    // Each pass reads the items of the frontier cells added by the pass before. It normally ends
    // when the frontier stops growing; the count is an upper bound.
    for (int pass = 0; pass < 100; ++pass) {
      starting.RemoveAll();
      const int frontierEnd = frontier.Size();
      for (int i = scanned + 1; i <= frontierEnd; ++i) {
        if (!frontier[i]) KYR_INVALID_DATA();
        for (Item* item : frontier[i]->GetPersistentJournalStartingItems()) starting.Insert(item);
      }
      scanned = frontierEnd;
      if (starting.Size() == 0) break;
      // Rebuilt from the whole frontier, not just the new cells, because the parents of an item
      // may have joined in different passes.
      PCellTable frontierSet;
      Insert(frontierSet, frontier);
      bool grew = false;
      for (int k = 0; k < starting.Size(); ++k) {
        Item* item = starting.Get(k);
        if (!item) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        // At the improved level only creations give results here and other items extend the
        // frontier. Below it, items of any type are treated as creations.
        if (item->GetType() == Item::kCreation || !improved) {
          const bool fromFrontier = SomeIn(item->GetParents(), frontierSet);
          // INT_MIN means no filter. A filter of 3 needs an item that has an information equal to
          // 3, while a filter of 0 also accepts an item without one if its GetInfo returns 0.
          const bool qualifies =
              !fromFrontier || infoFilter == INT_MIN ||
              (item->GetInfo() == infoFilter && (item->HasInfo() || infoFilter == 0));
          if (!qualifies) continue;
          // With parents A and B and only A in the frontier, the item is taken in normal mode but
          // refused in exclusive mode, which needs both.
          const bool taken = (!exclusive && fromFrontier) ||
                             (exclusive && AllIn(item->GetParents(), frontierSet));
          if (!taken) continue;
          // A copy, since the filter removes cells from the list it is given.
          KyrListPtrKyrPersistentCell children = item->GetChildren();
          FilterPersistentCellsWithRepresentationInInputBodies(children, inputBodies);
          for (KyrPersistentCell* child : children) {
            if (!child || result.Contains(child) || seen.Locate(child)) continue;
            result.Insert(child);
            if (!improved) continue;
            KyrListPtrKyrPersistentCell one;
            one.Append(child);
            KyrListPtrKyrPersistentCell modified;
            GetModifiedCells(one, modified);
            FilterPersistentCellsWithRepresentationInInputBodies(modified, inputBodies);
            Insert(result, modified);
            KyrListPtrKyrPersistentCell created;
            // The information filter applies to the first generation only: what was created from
            // an accepted child is gathered whatever its information, with the same visited list.
            GetCreatedCells(child, created, inputBodies, INT_MIN, exclusive, &seen);
            Insert(result, created);
          }
        } else if (!AllIn(item->GetChildren(), frontierSet)) {
          // These children are not results themselves. They join the frontier so that the next
          // pass reads the creations that start from them.
          for (KyrPersistentCell* child : item->GetChildren())
            if (child && !frontierSet.Contains(child)) {
              frontier.Append(child);
              frontierSet.Insert(child);
              grew = true;
            }
        }
      }
      if (!grew) break;
    }
  }
  ToList(result, out);
  delete ownVisited;
}

void KyrPersistentCellsJournal::GetCreatedCells(KyrPersistentCell* cell, PCellTable& out,
                                                KyrListPtrKyrPersistentBody& inputBodies,
                                                int infoFilter, unsigned char exclusive,
                                                PCellTable* visited) {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell seen;
  // The list version works on a copy of the visited cells, which is merged back after the call so
  // that successive calls with the same table continue from one another.
  if (visited) ToList(*visited, seen);
  KyrListPtrKyrPersistentCell created;
  GetCreatedCells(cell, created, inputBodies, infoFilter, exclusive, &seen);
  if (visited) Insert(*visited, seen);
  Insert(out, created);
}

// Modified cells --------------------------------------------------------------------------------

void KyrPersistentCellsJournal::GetModifiedCells(const KyrListPtrKyrPersistentCell& cells,
                                                 KyrListPtrKyrPersistentCell& out) const {
  out.RemoveAll();
  // Holds the given cells and those found so far. With A modified into B and B into C, the first
  // pass adds B, the second adds C, and the third finds no new item and stops.
  PCellTable known(101);
  Insert(known, cells);
  int scanned = 0;
  for (;;) {
    const int end = known.Size();
    ItemTable starting;
    // Only cells added since the last pass are read, as the items of the earlier ones were already
    // handled.
    for (int i = scanned; i < end; ++i) {
      KyrPersistentCell* cell = known.Get(i);
      if (!cell) KYR_INVALID_DATA();
      for (Item* item : cell->GetPersistentJournalStartingItems()) starting.Insert(item);
    }
    if (starting.Size() == 0) break;
    const int outBefore = out.Size();
    for (int k = 0; k < starting.Size(); ++k) {
      Item* item = starting.Get(k);
      if (!item) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (item->GetType() != Item::kModification || !SomeIn(item->GetParents(), known)) continue;
      out.Append(item->GetChildren());
      Insert(known, item->GetChildren());
    }
    if (out.Size() > outBefore) {
      // Whole child lists were appended, nulls included, whereas known skipped them. The nulls go
      // before the answer is handed back.
      for (int i = out.Size(); i >= 1; --i)
        if (!out[i]) out.RemovePosition(i);
      out.RemoveDuplicates();
    }
    // No new cell means that nothing remains to read. This also ends a history that loops back on
    // itself.
    if (known.Size() == end) break;
    scanned = end;
  }
}

void KyrPersistentCellsJournal::GetModifiedCells(const PCellTable& cells, PCellTable& out) const {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell given;
  ToList(cells, given);
  KyrListPtrKyrPersistentCell modified;
  GetModifiedCells(given, modified);
  Insert(out, modified);
}

void KyrPersistentCellsJournal::GetModifiedCellHashTab(const KyrOrxHashTable& cells,
                                                       KyrOrxHashTable& out) const {
  out.RemoveAll();
  KyrOrxHashTable known(cells.Size() > 0 ? 2 * cells.Size() : 16);
  for (int i = 0; i < cells.Size(); ++i)
    if (void* cell = cells.Get(i)) known.Insert(cell);
  // Scans the journal's own items and not those attached to the cells, so order matters: with B to
  // C stored before A to B and A given, the first pass finds only B and the second finds C. Passes
  // repeat until known stops growing.
  for (;;) {
    const int before = known.Size();
    for (Item* item : items_) {
      if (!item) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (item->GetType() != Item::kModification) continue;
      bool fromKnown = false;
      for (KyrPersistentCell* parent : item->GetParents())
        fromKnown = fromKnown || (parent && known.Locate(parent));
      if (!fromKnown) continue;
      for (KyrPersistentCell* child : item->GetChildren())
        if (child) {
          known.Insert(child);
          // Runs even if the child was already known, so a given cell that is itself the result of
          // a modification is listed too.
          out.Insert(child);
        }
    }
    if (known.Size() == before) break;
  }
}

void KyrPersistentCellsJournal::GetPreviousModifiedCells(const KyrListPtrKyrPersistentCell& cells,
                                                         KyrListPtrKyrPersistentCell& out) const {
  out.RemoveAll();
  KyrListPtrKyrPersistentCellsJournalItem items;
  for (KyrPersistentCell* cell : cells)
    if (cell) items.Append(cell->GetPersistentJournalEndingItems());
  items.RemoveDuplicates();
  PCellTable result(101);
  for (;;) {
    const int before = result.Size();
    const int end = items.Size();
    // The end is fixed because parents append their own ending items inside the loop; those wait
    // for the next pass.
    for (int k = 1; k <= end; ++k) {
      Item* item = items[k];
      if (!item) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (item->GetType() != Item::kModification) continue;
      // Marks which dimensions from 0 to 2 occur among the children. A parent counts only if its
      // dimension is marked: with children of dimensions 1 and 2, a parent of dimension 0 is left
      // out and its history is not followed.
      bool kinds[3] = {false, false, false};
      for (KyrPersistentCell* child : item->GetChildren()) {
        if (!child) KYR_INVALID_DATA();
        const int dimension = child->GetDimension();
        if (dimension >= 0 && dimension <= 2) kinds[dimension] = true;
      }
      for (KyrPersistentCell* parent : item->GetParents()) {
        if (!parent) KYR_INVALID_DATA();
        const int dimension = parent->GetDimension();
        if (dimension < 0 || dimension > 2 || !kinds[dimension]) continue;
        result.Insert(parent);
        items.Append(parent->GetPersistentJournalEndingItems());
      }
    }
    items.RemoveDuplicates();
    // Older items are read again in each pass, which changes nothing as result is a set. A pass
    // that adds no parent ends the search.
    if (result.Size() == before) break;
  }
  ToList(result, out);
}

void KyrPersistentCellsJournal::GetPreviousModifiedCells(const PCellTable& cells,
                                                         PCellTable& out) const {
  out.RemoveAll();
  KyrListPtrKyrPersistentCell given;
  ToList(cells, given);
  KyrListPtrKyrPersistentCell previous;
  GetPreviousModifiedCells(given, previous);
  Insert(out, previous);
}

// Exclusive children, all created and modified cells --------------------------------------------

void KyrPersistentCellsJournal::GetExclusiveChildrenCells(const KyrListPtrKyrPersistentCell& cells,
                                                          KyrListPtrKyrPersistentCell& out,
                                                          unsigned char withoutCreations) const {
  // Finds the cells whose parents all belong to the given cells or to cells already accepted,
  // following the history downwards.
  out.RemoveAll();
  PCellTable known(cells.Size() > 0 ? cells.Size() : 16);
  Insert(known, cells);
  ItemTable starting;
  for (KyrPersistentCell* cell : cells) {
    if (!cell) KYR_INVALID_DATA();
    for (Item* item : cell->GetPersistentJournalStartingItems()) starting.Insert(item);
  }
  // An item refused now may pass later. With A given, and the item from A and B to C read before
  // the one from A to B, the first pass accepts B and the second accepts C.
  for (;;) {
    const int before = out.Size();
    const int end = starting.Size();
    for (int k = 0; k < end; ++k) {
      Item* item = starting.Get(k);
      if (!item) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (item->GetType() == Item::kCreation && withoutCreations) continue;
      if (!AllIn(item->GetParents(), known)) continue;
      for (KyrPersistentCell* child : item->GetChildren()) {
        // The given cells are in known from the start, so they do not come out as their own
        // descendants, and a cell is listed once.
        if (!child || known.Contains(child)) continue;
        known.Insert(child);
        for (Item* next : child->GetPersistentJournalStartingItems()) starting.Insert(next);
        out.Append(child);
      }
    }
    if (out.Size() == before) break;
  }
}

void KyrPersistentCellsJournal::GetAllCreatedCells(KyrListPtrKyrPersistentCell& out,
                                                   unsigned char onlyWithParents) {
  out.RemoveAll();
  for (Item* item : items_) {
    if (!item) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    // The item type is not tested: the children of any order are taken, and the flag leaves out
    // orders without a parent. Duplicates are not removed here.
    if (!onlyWithParents || item->GetParents().Size() > 0) out.Append(item->GetChildren());
  }
}

void KyrPersistentCellsJournal::GetAllModifiedCells(KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  // Takes the children of modification orders in journal order, again without removing duplicates.
  for (Item* item : items_)
    if (item && item->GetType() == Item::kModification) out.Append(item->GetChildren());
}

// Answers whether some modified state of the cell, direct or further down, has a cell in the body.
// A modification whose results have no representation there gives 0. A null cell is dropped by
// GetModifiedCells and leaves the modified list empty.
unsigned char KyrPersistentCellsJournal::IsThereModificationOrderOnThisCell(
    KyrPersistentCell* cell, KyrPersistentBody* body) {
  KyrListPtrKyrPersistentCell one;
  one.Append(cell);
  KyrListPtrKyrPersistentCell modified;
  GetModifiedCells(one, modified);
  KyrListPtrKyrCell cells;
  KyrPersistentCell::GetListPOfPersistentCellsRepresentation(*context_, modified, body, cells);
  return cells.Size() > 0 ? 1 : 0;
}

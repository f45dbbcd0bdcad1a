/*
 * Keeps the history of persistent cells as a list of items, each linking parent cells to child
 * cells by a creation, a modification or a subdivision. Reports append items, and the clean-up
 * methods later rewrite or delete them to take cells out of the history. Items are also found from
 * a cell, through its starting and ending items, but the journal's list owns them. Positions start
 * at 1; a deletion empties its slot, and the empty slots are removed when a clean-up ends. The
 * orphan result is cached until ResetOrphanCreatedCells is called, so it does not follow later
 * changes by itself.
 */
#include "KyrPersistentCellsJournal.h"

#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellsJournalItem.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrPersistentCellsJournal, kyrorxPoolTEMP, 4)

using Item = KyrPersistentCellsJournalItem;

// A macro rather than a function, so that the error carries the file and line of the check that
// failed.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

KyrPersistentCellsJournal::KyrPersistentCellsJournal(KyrPersistentCellFactory& factory,
                                                     KyrSoftwareConfiguration& configuration,
                                                     const KyrAutoBaseThreadContext& context)
    : configuration_(&configuration), context_(&context), factory_(&factory) {}

KyrPersistentCellsJournal::KyrPersistentCellsJournal(KyrPersistentCellFactory& factory,
                                                     KyrSoftwareConfiguration& configuration,
                                                     const KyrAutoBaseThreadContext& context,
                                                     unsigned char tolerateFaceIncoherency)
    : configuration_(&configuration),
      context_(&context),
      tolerateFaceIncoherency_(tolerateFaceIncoherency),
      factory_(&factory) {}

KyrPersistentCellsJournal::~KyrPersistentCellsJournal() {
  // Each slot is cleared before its item is deleted, so the list never holds a pointer to a
  // destroyed item. The cells themselves are not deleted.
  for (int i = 1; i <= items_.Size(); ++i) {
    Item* item = items_[i];
    items_[i] = nullptr;
    delete item;
  }
  delete userEdges_;
  delete userVertices_;
  orphanCreatedCells_.RemoveAll();
}

const char* KyrPersistentCellsJournal::GetClassNameW() const { return "KyrPersistentCellsJournal"; }

// Without a configuration the name plays no part and the current level applies.
int KyrPersistentCellsJournal::Level(const char* name) const {
  return configuration_ ? configuration_->GetOrxLevel(name)
                        : KyrSoftwareConfiguration::GetCurrentLevel();
}

// Reports -------------------------------------------------------------------------------------

void KyrPersistentCellsJournal::ReportChange(const KyrListPtrKyrPersistentCell& parents, int type,
                                             KyrPersistentCell* child, const int* info) {
  KyrListPtrKyrPersistentCell children;
  children.Append(child);
  ReportChange(parents, type, children, info);
}

// Records one order, unless the first child already ends in an order of the same type and the
// same presence of information that holds all the given parents and children.
void KyrPersistentCellsJournal::ReportChange(const KyrListPtrKyrPersistentCell& parents, int type,
                                             const KyrListPtrKyrPersistentCell& children,
                                             const int* info) {
  // Any type other than modification and subdivision is stored as a creation, and the duplicate
  // search below compares this stored type.
  const int stored =
      type == Item::kModification || type == Item::kSubdivision ? type : Item::kCreation;
  KyrListPtrKyrPersistentCell work = parents;
  if (Level("") < KyrOrxVersionLevel_GMTessform_Aster_02) {
    // Older history: an order also starts from the creation ancestors of its parents.
    for (int i = 1; i <= work.Size(); ++i) {
      // The size is read again on each pass, so an ancestor appended here is itself examined
      // later, and the Locate test keeps cycles from running forever. If A is the creation
      // ancestor of B, reporting B to C stores the parents B and A. Ancestors that are also
      // children are left out.
      KyrListPtrKyrPersistentCell ancestors;
      unsigned char hasInfo = 0;
      int ancestorInfo = 0;
      GetCellParents(work[i], ancestors, hasInfo, ancestorInfo, 1, 0, nullptr, nullptr);
      for (KyrPersistentCell* ancestor : ancestors)
        if (!work.Locate(ancestor) && !children.Locate(ancestor)) work.Append(ancestor);
    }
  }
  // Searching the first child's ending items is enough, because an item that holds all the
  // children also ends in the first one.
  if (children.Size() > 0) {
    KyrPersistentCell* first = children[1];
    if (!first) KYR_INVALID_DATA();
    for (Item* existing : first->GetPersistentJournalEndingItems()) {
      if (!existing) KYR_INVALID_DATA();
      if (existing->GetType() != stored || existing->HasInfo() != (info != nullptr)) continue;
      // The test is for inclusion, not equality: an existing order from A and B to C also covers a
      // new report from A to C. It uses the parents as given, without the ancestors added above.
      bool all = true;
      for (KyrPersistentCell* p : parents) all = all && existing->GetParents().Locate(p);
      for (KyrPersistentCell* c : children) all = all && existing->GetChildren().Locate(c);
      if (all) return;
    }
  }
  auto* item = new Item(configuration_, context_, work, children);
  if (info) item->SetInfo(*info);
  if (stored == Item::kModification) {
    item->SetModification();
    // The search runs before the new item is appended, so it sees only items already in the
    // journal.
    if (Level("") < KyrOrxVersionLevel_GMTessform_Dune_02)
      if (Item* parentItem = SearchForParentItem(*item)) item->SetParentItem(parentItem);
  } else if (stored == Item::kSubdivision) {
    item->SetSubdivision();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  items_.Append(item);
}

void KyrPersistentCellsJournal::ReportCreation(KyrListPtrKyrPersistentCell& parents,
                                               KyrPersistentCell* child, const int* info) {
  ReportChange(parents, Item::kCreation, child, info);
}

void KyrPersistentCellsJournal::ReportModification(KyrPersistentCell* parent,
                                                   KyrPersistentCell* child, const int* info) {
  KyrListPtrKyrPersistentCell parents;
  parents.Append(parent);
  ReportChange(parents, Item::kModification, child, info);
}

void KyrPersistentCellsJournal::ReportModification(KyrListPtrKyrPersistentCell parents,
                                                   KyrPersistentCell* child, const int* info) {
  ReportChange(parents, Item::kModification, child, info);
}

// The earlier item that a modification without information from one cell P to one cell
// continues: the only item whose single child is P.
KyrPersistentCellsJournalItem* KyrPersistentCellsJournal::SearchForParentItem(Item& item) {
  // With an item from A to P in the journal, a modification from P to Q gets that item as its
  // parent item.
  if (item.GetType() != Item::kModification || item.HasInfo() || item.GetParents().Size() != 1 ||
      item.GetChildren().Size() != 1)
    return nullptr;
  KyrPersistentCell* parent = item.GetParents()[1];
  Item* found = nullptr;
  for (Item* candidate : items_) {
    if (!candidate) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    if (candidate->GetChildren().Size() != 1 || candidate->GetChildren()[1] != parent) continue;
    // A second candidate makes the predecessor ambiguous, so none is chosen.
    if (found) return nullptr;
    found = candidate;
  }
  return found;
}

// History edits -------------------------------------------------------------------------------

void KyrPersistentCellsJournal::DeleteItem(int position) {
  // The range test also serves DeleteItemOf, where an item that is not in the list gives no valid
  // position.
  if (position < 1 || position > items_.Size() || !items_[position]) return;
  Item* deleted = items_[position];
  // Items that continue the deleted one are linked to its own parent item: if Z follows Y and Y
  // follows X, deleting Y makes Z follow X. This has to happen before the delete, which would
  // leave Z with a dangling pointer.
  for (Item* item : items_)
    if (item && item->GetParentItem() == deleted) item->SetParentItem(deleted->GetParentItem());
  // The slot is emptied rather than removed, so the positions of the other items stay valid for a
  // loop that runs by index.
  items_[position] = nullptr;
  delete deleted;
}

void KyrPersistentCellsJournal::DeleteItemOf(Item* item) { DeleteItem(items_.Locate(item)); }

void KyrPersistentCellsJournal::RemoveNullSlots() {
  // Goes backwards so that a removal does not shift slots still to be visited.
  for (int i = items_.Size(); i >= 1; --i)
    if (!items_[i]) items_.RemovePosition(i);
}

namespace {
// An empty list counts as contained, so callers for which that matters test the size first.
bool AllIn(const KyrListPtrKyrPersistentCell& cells, const KyrListPtrKyrPersistentCell& set) {
  for (KyrPersistentCell* c : cells)
    if (!set.Locate(c)) return false;
  return true;
}
}  // namespace

void KyrPersistentCellsJournal::CleanUpWholeItems(const KyrListPtrKyrPersistentCell& cells) {
  // A modification from A to B and C goes if A is cleaned, or if both B and C are; cleaning B
  // alone leaves it unchanged. A creation goes only through its children, so it outlives its
  // parents.
  for (int i = 1; i <= items_.Size(); ++i) {
    Item* item = items_[i];
    if (!item) KYR_INVALID_DATA();
    const bool childrenGone = item->GetChildren().Size() > 0 && AllIn(item->GetChildren(), cells);
    const bool parentsGone = item->GetType() != Item::kCreation && item->GetParents().Size() > 0 &&
                             AllIn(item->GetParents(), cells);
    if (childrenGone || parentsGone) DeleteItem(i);
  }
}

// Takes `cell` out of the history: the orders that ended in it lose it as a child, and those
// that started from it start from its creation and modification parents instead.
void KyrPersistentCellsJournal::CleanUpBridging(KyrPersistentCell* cell) {
  // Both lists are local copies, because the loops below detach the cell from items and delete
  // some of them.
  const KyrListPtrKyrPersistentCellsJournalItem starting =
      cell->GetPersistentJournalStartingItems();
  const KyrListPtrKyrPersistentCellsJournalItem ending = cell->GetPersistentJournalEndingItems();
  bool endsInCreation = false;
  for (Item* item : ending) {
    if (!item) KYR_INVALID_DATA();
    if (item->GetType() == Item::kCreation) endsInCreation = true;
  }
  bool startsMultipleModification = false;
  for (Item* item : starting) {
    if (!item) KYR_INVALID_DATA();
    if (item->GetType() == Item::kModification && item->GetParents().Size() >= 2)
      startsMultipleModification = true;
  }
  // Such a cell stays in the history untouched. Take X created from A, and a modification from X
  // and Y to Z: removing X would leave Y as a parent, so the creation parents would not be added
  // below and the link from A to Z would be lost.
  if (endsInCreation && startsMultipleModification) return;
  if (KyrPersistentEdge* edge = cell->GetAsPersistentEdge(); edge && userEdges_)
    userEdges_->RemoveValue(edge);
  else if (KyrPersistentVertex* vertex = cell->GetAsPersistentVertex(); vertex && userVertices_)
    userVertices_->RemoveValue(vertex);
  // The two kinds of parents are kept apart because they decide the type of the bridged order.
  KyrListPtrKyrPersistentCell creationParents;
  KyrListPtrKyrPersistentCell modificationParents;
  bool carried = false;
  int carriedInfo = 0;
  KyrListPtrKyrPersistentCellsJournalItem deleted;
  for (Item* item : ending) {
    if (!item) KYR_INVALID_DATA();
    if (item->GetType() == Item::kCreation) {
      creationParents.Append(item->GetParents());
      item->RemoveChild(cell);
      // If several creations end in the cell, the last one visited decides which information is
      // carried on.
      carried = item->HasInfo();
      carriedInfo = item->GetInfo();
    } else {
      modificationParents.Append(item->GetParents());
      item->RemoveChild(cell);
    }
    if (item->GetChildren().Size() == 0) {
      // Remembered because an item can both end in and start from the cell; the next loop compares
      // the pointer and skips the item without touching it.
      deleted.Append(item);
      DeleteItemOf(item);
    }
  }
  for (Item* item : starting) {
    if (!item) KYR_INVALID_DATA();
    if (deleted.Locate(item)) continue;
    item->RemoveParent(cell);
    // A creation stays a creation whichever way the cell itself came about: if A was modified into
    // X and X created B, the result is a creation from A to B.
    if (item->GetType() == Item::kCreation) {
      item->AddParents(creationParents);
      item->AddParents(modificationParents);
      if (carried && !item->HasInfo()) item->SetInfo(carriedInfo);
    } else {
      item->AddParents(modificationParents);
      // With only creation parents left, the modification or subdivision becomes a creation: A
      // creates X and X is modified into B, so A now creates B. The creation's information goes
      // with it.
      if (item->GetParents().Size() == 0 && creationParents.Size() > 0) {
        item->AddParents(creationParents);
        item->SetType(Item::kCreation);
        if (carried) item->SetInfo(carriedInfo);
      }
    }
    // Nothing precedes the cell and no other parent remains, so the order has no start and is
    // dropped.
    if (item->GetParents().Size() == 0) {
      deleted.Append(item);
      DeleteItemOf(item);
    }
  }
}

void KyrPersistentCellsJournal::CleanUpPersistentCells(KyrListPtrKyrPersistentCell& cells) {
  if (cells.Size() == 0) return;
  // Older levels delete whole orders and do not reconnect what lay on either side; later ones
  // bridge over each cell in turn, so each bridging works on the result of the one before.
  if (Level("NoTrackingForCellParents") < KyrOrxVersionLevel_GMTessform_Aster_02) {
    CleanUpWholeItems(cells);
  } else {
    for (KyrPersistentCell* cell : cells)
      if (cell) CleanUpBridging(cell);
  }
  // Needed before the next clean-up, since CleanUpWholeItems treats an empty slot as invalid data.
  RemoveNullSlots();
}

void KyrPersistentCellsJournal::RemoveParentsByModification(KyrPersistentCell* cell,
                                                            KyrListPtrKyrPersistentCell parents) {
  if (!cell) return;
  for (Item* item : cell->GetPersistentJournalEndingItems()) {
    if (!item) KYR_INVALID_DATA();
    // Despite the method's name, subdivisions are affected too; only creations are left alone. An
    // item that loses its last parent stays in the journal, and a fresh orphan computation then
    // counts its children.
    if (item->GetType() == Item::kCreation || !item->GetChildren().Locate(cell)) continue;
    for (KyrPersistentCell* parent : parents) item->RemoveParent(parent);
  }
}

void KyrPersistentCellsJournal::GetAllOrphanCreatedCells(KyrListPtrKyrPersistentCell& out) {
  out.RemoveAll();
  if (orphanCreatedCellsComputed_) {
    out.Append(orphanCreatedCells_);
    return;
  }
  // Repeats until a pass adds nothing, because items may come in any order. With B to C, then
  // nothing to A, then A to B, the first pass finds A and B, the second adds C and the third ends
  // the loop.
  for (;;) {
    const int before = out.Size();
    for (Item* item : items_) {
      if (!item) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      if (item->GetParents().Size() == 0 || AllIn(item->GetParents(), out))
        out.Append(item->GetChildren());
    }
    // Each pass appends the same children again, so without this step the size would keep growing
    // and the loop would not end.
    out.RemoveDuplicates();
    if (out.Size() == before) break;
  }
  orphanCreatedCells_.Append(out);
  orphanCreatedCellsComputed_ = 1;
}

// Call this after reports or clean-ups when the next orphan query has to reflect them.
void KyrPersistentCellsJournal::ResetOrphanCreatedCells() {
  orphanCreatedCells_.RemoveAll();
  orphanCreatedCellsComputed_ = 0;
}

// User-created cells ---------------------------------------------------------------------------

void KyrPersistentCellsJournal::SetListOfUserCreatedPersistentEdges(
    const KyrListPtrKyrPersistentEdge& edges) {
  if (userEdges_)
    userEdges_->RemoveAll();
  else
    userEdges_ = new KyrListPtrKyrPersistentEdge(edges.Size());
  userEdges_->Append(edges);
}

void KyrPersistentCellsJournal::SetListOfUserCreatedPersistentVertices(
    const KyrListPtrKyrPersistentVertex& vertices) {
  if (userVertices_)
    userVertices_->RemoveAll();
  else
    userVertices_ = new KyrListPtrKyrPersistentVertex(vertices.Size());
  userVertices_->Append(vertices);
}

void KyrPersistentCellsJournal::GetListOfUserCreatedPersistentEdges(
    KyrListPtrKyrPersistentEdge& out) const {
  // The caller gets a copy of the list, and an empty one if no edges were ever set.
  out.RemoveAll();
  if (userEdges_) out.Append(*userEdges_);
}

void KyrPersistentCellsJournal::GetListOfUserCreatedPersistentVertices(
    KyrListPtrKyrPersistentVertex& out) const {
  out.RemoveAll();
  if (userVertices_) out.Append(*userVertices_);
}

void KyrPersistentCellsJournal::GetListOfUserCreatedPersistentCells(
    KyrListPtrKyrPersistentCell& out) const {
  // Edges come first, then vertices, each in the order of its own list.
  out.RemoveAll();
  if (userEdges_)
    for (KyrPersistentEdge* edge : *userEdges_) out.Append(edge);
  if (userVertices_)
    for (KyrPersistentVertex* vertex : *userVertices_) out.Append(vertex);
}

// Dumps ------------------------------------------------------------------------------------------

void KyrPersistentCellsJournal::Dump() {
  KyrListPtrKyrPersistentCell cells;
  for (Item* item : items_) {
    if (!item) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    item->Dump();
    cells.Append(item->GetParents());
    cells.Append(item->GetChildren());
  }
  // A cell shared by several items, such as B in A to B and B to C, is dumped only once, after all
  // the items.
  cells.RemoveDuplicates();
  for (KyrPersistentCell* cell : cells)
    if (cell) cell->Dump();
}

void KyrPersistentCellsJournal::Trace(const char* text, int critical) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (critical > 0) out << "CRITICAL: ";
  if (text) out << "AutoFilletObject#" << GetTag() << " : " << text << "\n";
}

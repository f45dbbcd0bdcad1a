/*
 * Builds one order of the history and keeps it linked both ways with its cells: the order lists
 * the cells, and each cell holds the order among its starting or ending items. The constructor
 * makes these links, AddParents, RemoveParent and RemoveChild change list and link together, and
 * the destructor undoes them, so that no cell keeps a pointer to a deleted order. The cells must
 * therefore outlive the order or be taken out of it first. Dump writes the order as one line of
 * text.
 */
#include "KyrPersistentCellsJournalItem.h"

#include <string>

#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentTrace.h"

KYR_DEFINE_POOL(KyrPersistentCellsJournalItem, kyrorxPoolTEMP, 64)

KyrPersistentCellsJournalItem::KyrPersistentCellsJournalItem(
    KyrSoftwareConfiguration* configuration, const KyrAutoBaseThreadContext* context,
    const KyrListPtrKyrPersistentCell& parents, const KyrListPtrKyrPersistentCell& children)
    : parents_(parents), children_(children), configuration_(configuration), context_(context) {
  KyrtfoPCellJournalItem(parents_, children_);
  for (KyrPersistentCell* parent : parents_) {
    if (!parent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    parent->AppendStartingItem(this);
  }
  for (KyrPersistentCell* child : children_) {
    if (!child) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    child->AppendEndingItem(this);
  }
}

KyrPersistentCellsJournalItem::~KyrPersistentCellsJournalItem() {
  for (KyrPersistentCell* parent : parents_)
    if (parent) parent->RemoveStartingItem(this);
  for (KyrPersistentCell* child : children_)
    if (child) child->RemoveEndingItem(this);
  parentItem_ = nullptr;
}

const char* KyrPersistentCellsJournalItem::GetClassNameW() const {
  return "KyrPersistentCellsJournalItem";
}

void KyrPersistentCellsJournalItem::AddParents(const KyrListPtrKyrPersistentCell& parents) {
  for (KyrPersistentCell* parent : parents) {
    if (!parent) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    // A parent already listed is skipped, since a second append would link the item twice to the
    // same cell.
    if (parents_.Locate(parent)) continue;
    parents_.Append(parent);
    parent->AppendStartingItem(this);
  }
}

void KyrPersistentCellsJournalItem::RemoveParent(KyrPersistentCell* parent) {
  if (parent) parent->RemoveStartingItem(this);
  parents_.RemoveValue(parent);
}

void KyrPersistentCellsJournalItem::RemoveChild(KyrPersistentCell* child) {
  if (child) child->RemoveEndingItem(this);
  children_.RemoveValue(child);
}

namespace {
std::string CellsText(const KyrListPtrKyrPersistentCell& cells) {
  std::string text;
  // List positions start at 1. A null cell is written out instead of being dereferenced: a vertex
  // with tag 7 followed by a null slot gives "PV#7, NULL".
  for (int i = 1; i <= cells.Size(); ++i) {
    if (i > 1) text += ", ";
    KyrPersistentCell* cell = cells[i];
    if (!cell) {
      text += "NULL";
      continue;
    }
    const char* prefix = cell->GetAsPersistentVertex() ? "PV"
                         : cell->GetAsPersistentEdge() ? "PE"
                         : cell->GetAsPersistentFace() ? "PF"
                                                       : "PC";
    text += std::string(prefix) + "#" + std::to_string(cell->GetTag());
  }
  return text;
}
}  // namespace

void KyrPersistentCellsJournalItem::Dump() const {
  std::string line = "PCJournalItem#" + std::to_string(GetTag()) + " : {" + CellsText(parents_) +
                     "} ----> {" + CellsText(children_) + "}";
  if (parentItem_) line += ", ParentItem = PCJournalItem#" + std::to_string(parentItem_->GetTag());
  KyrOrxOutput::GetOut() << line.c_str() << "\n";
}

/*
 * Keeps the modeler cells of one view, each with an orientation and possibly a type. A first cell
 * is held alone in onlyCell_; a second one moves both into parallel lists of cells, orientations
 * and factors, where one position, counted from 1, describes one cell. A hash table joins the
 * lists when they grow long, and types_ exists only once a type has been given. AddCell is where
 * cells come in, also for SetCells and the two clone methods; it takes one reference per held
 * cell, which RemoveCell or Clear gives back.
 */
#include "KyrPersistentCellView.h"

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrListPtrOf.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentCellFactory.h"
#include "KyrRawColl.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KYR_DEFINE_POOL(KyrPersistentCellView, kyrorxPoolTEMP, 64)

namespace {
// AddCell builds the hash table when the list reaches this size. Later removals do not drop the
// table, even when the size falls below it.
constexpr int kHashTableThreshold = 10;

// A new list of `count` zeros: the types of the cells added before the first typed one.
KyrRawCollint* Zeros(int count) {
  auto* zeros = new KyrRawCollint;
  for (int i = 0; i < count; ++i) zeros->Append(0);
  return zeros;
}
}  // namespace

KyrPersistentCellView::KyrPersistentCellView(KyrPersistentCellFactory& factory,
                                             const KyrAutoBaseThreadContext& context)
    : KyrOwnedByPersistentCellFactory(factory), context_(&context) {}

KyrPersistentCellView::~KyrPersistentCellView() { Clear(); }

int KyrPersistentCellView::GetNbCells() const {
  if (cells_) return cells_->Size();
  return onlyCell_ ? 1 : 0;
}

void KyrPersistentCellView::GetCells(KyrListPtrKyrCell& cells) const {
  if (cells_) {
    // Expects an empty list, as Clone passes: the list form assigns and the single form appends.
    cells = *cells_;
  } else if (onlyCell_) {
    cells.Append(onlyCell_);
  }
}

void KyrPersistentCellView::GetOrientations(KyrRawCollint& orientations) const {
  if (cells_) {
    // What callers read is the stored orientation times the factor: -1 with factor -1 reads as 1.
    for (int i = 1; i <= cells_->Size(); ++i)
      orientations.Append((*orientations_)[i] * (*factors_)[i]);
  } else if (onlyCell_) {
    orientations.Append(onlyOrientation_);
  }
}

void KyrPersistentCellView::GetTypes(KyrRawCollint& types) const {
  // An empty result means that no cell was ever typed, which differs from a list of zeros.
  if (types_)
    types = *types_;
  else
    types.RemoveAll();
}

int KyrPersistentCellView::GetPosition(const KyrCell* cell) const {
  if (!cell) return 0;
  if (!cells_) return cell == onlyCell_ ? 1 : 0;
  return cells_->Locate(cell);
}

bool KyrPersistentCellView::IsContainingCell(const KyrCell* cell, int* position) const {
  if (cellsHTable_) return cell && cellsHTable_->Locate(const_cast<KyrCell*>(cell)) != nullptr;
  const int pos = GetPosition(cell);
  if (position) *position = pos;
  return pos != 0;
}

void KyrPersistentCellView::GetTypeOfCell(const KyrCell* cell, int*& type) const {
  type = nullptr;
  if (!types_) return;
  const int pos = GetPosition(cell);
  // Points into types_ itself, so it must not be kept across a call that adds or removes cells.
  // Null means that the cell is not held or that the view has no types.
  if (pos != 0) type = &(*types_)[pos];
}

void KyrPersistentCellView::GetCommonType(const KyrCell* cell, int& common) const {
  int* type = nullptr;
  GetTypeOfCell(cell, type);
  if (!type) return;
  // The caller starts with -2, meaning nothing seen yet. Types 3 and 3 give 3, a following 5 gives
  // -1, and -1 then stays. A cell without a type changes nothing.
  if (common == -2)
    common = *type;
  else if (common != *type)
    common = -1;
}

// Adds one cell; a cell already held only has its type combined with the given one (the
// smaller of both from the level that orders types, a conflict -1 below it).
void KyrPersistentCellView::AddCell(KyrCell* cell, int orientation, const int* type, int factor) {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const bool ordered = GetPersistentCellFactoryRef().GetOrxLevel("DifferentTypesOrders") >=
                       KyrOrxVersionLevel_GMTessform_Cobalt_10;
  int position = 0;
  bool held = false;
  // A single held cell other than this one settles the question, so the search is skipped.
  if (!(onlyCell_ && onlyCell_ != cell)) {
    if (cellsHTable_) {
      held = cellsHTable_->Locate(cell) != nullptr;
      if (held) position = GetPosition(cell);
    } else {
      position = GetPosition(cell);
      held = position != 0;
    }
  }
  if (held) {
    if (type) {
      if (types_ && (*types_)[position] == *type) return;
      // The view had no types so far, so the cells already held get 0 before this one is combined.
      if (!types_) types_ = Zeros(GetNbCells());
      int& stored = (*types_)[position];
      // With ordered types, 3 then 2 gives 2, and an entry just filled with 0 stays 0 against a 2.
      // Below that level both cases give -1.
      stored = ordered ? (stored < *type ? stored : *type) : -1;
    } else {
      // A repeat without type counts as type 0, so a stored 0 or a view without types needs no
      // change. Otherwise, with ordered types, 3 becomes 0 and -1 stays.
      if (!types_ || (*types_)[position] == 0) return;
      int& stored = (*types_)[position];
      stored = ordered ? (stored < 0 ? stored : 0) : -1;
    }
    return;
  }
  // Reached only for a cell not yet held; repeats have returned above and take no reference.
  cell->AddRef();
  if (!cells_ && !onlyCell_) {
    onlyCell_ = cell;
    onlyOrientation_ = orientation;
  } else {
    if (!cells_) {
      cells_ = new KyrListPtrKyrCell;
      orientations_ = new KyrRawCollint;
      factors_ = new KyrRawCollint;
      // The first cell keeps position 1, so types_ still matches, and its reference moves with it
      // without a new AddRef.
      cells_->Append(onlyCell_);
      orientations_->Append(onlyOrientation_);
      factors_->Append(1);
      onlyCell_ = nullptr;
      onlyOrientation_ = 0;
    }
    cells_->Append(cell);
    orientations_->Append(orientation);
    factors_->Append(factor);
  }
  if (cellsHTable_) cellsHTable_->Insert(cell);
  if (type) {
    // The new cell is already counted, hence the minus one: when the third cell is the first typed
    // one, two zeros go before its type.
    if (!types_) types_ = Zeros(GetNbCells() - 1);
    types_->Append(*type);
  } else if (types_) {
    types_->Append(0);
  }
  // Comes after the append so that the table is filled with the new cell as well.
  if (cells_ && cells_->Size() >= kHashTableThreshold && !cellsHTable_) CreateCellsHTable();
}

void KyrPersistentCellView::CreateCellsHTable() {
  cellsHTable_ = new KyrCellHashTable(2 * cells_->Size());
  for (KyrCell* cell : *cells_) cellsHTable_->Insert(cell);
}

void KyrPersistentCellView::SetCells(const KyrListPtrKyrCell& cells,
                                     const KyrRawCollint& orientations, const KyrRawCollint* types,
                                     const KyrRawCollint* factors) {
  // Each cell is held for the length of the loop and let go at the end; what remains is the
  // reference AddCell took for a newly held cell.
  for (KyrCell* cell : cells) {
    if (cell)
      cell->AddRef();
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
  for (int i = 1; i <= cells.Size(); ++i) {
    // Lists shorter than the cells are allowed: a missing orientation becomes 0, a missing factor
    // 1, and a missing type leaves the cell untyped.
    const int orientation = i <= orientations.Size() ? orientations[i] : 0;
    int type = 0;
    const bool typed = types && i <= types->Size();
    if (typed) type = (*types)[i];
    const int factor = factors && i <= factors->Size() ? (*factors)[i] : 1;
    AddCell(cells[i], orientation, typed ? &type : nullptr, factor);
  }
  for (KyrCell* cell : cells)
    if (cell) cell->Release();
}

void KyrPersistentCellView::RemoveCell(KyrCell* cell) {
  if (!cell) return;
  if (cellsHTable_ && !cellsHTable_->Locate(cell)) return;
  const int position = GetPosition(cell);
  if (position == 0) return;
  if (cells_) {
    // The same position leaves each parallel list, or the remaining cells would get their
    // neighbours' values. The view stays in list form even when it becomes empty, and AddCell goes
    // on appending there.
    cells_->RemovePosition(position);
    orientations_->RemovePosition(position);
    factors_->RemovePosition(position);
  } else {
    onlyCell_ = nullptr;
    onlyOrientation_ = 0;
  }
  // Valid in the single form too, where the position is 1.
  if (types_) types_->RemovePosition(position);
  if (cellsHTable_) cellsHTable_->Remove(cell);
  // Released last, since the pointer is still the key for the table above.
  cell->Release();
}

void KyrPersistentCellView::InvertOrientations() {
  if (cells_) {
    // The factors are left alone; the product read by GetOrientations changes sign with the
    // orientation.
    for (int i = 1; i <= orientations_->Size(); ++i) (*orientations_)[i] = -(*orientations_)[i];
  } else {
    onlyOrientation_ = -onlyOrientation_;
  }
}

void KyrPersistentCellView::Clear() {
  if (cells_) {
    // The references are given back while the list still exists. All pointers are then set to
    // null, so the view can be filled again and the destructor can repeat the call.
    for (KyrCell* cell : *cells_)
      if (cell) cell->Release();
  }
  if (onlyCell_) onlyCell_->Release();
  onlyCell_ = nullptr;
  onlyOrientation_ = 0;
  delete cells_;
  delete orientations_;
  delete factors_;
  delete cellsHTable_;
  delete types_;
  cells_ = nullptr;
  orientations_ = nullptr;
  factors_ = nullptr;
  cellsHTable_ = nullptr;
  types_ = nullptr;
}

KyrPersistentCellView* KyrPersistentCellView::Clone(KyrCloneManager* manager,
                                                    const KyrAutoBaseThreadContext* context) const {
  auto* view =
      new KyrPersistentCellView(GetPersistentCellFactoryRef(), context ? *context : *context_);
  if (!view) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  view->container_ = container_;
  KyrListPtrKyrCell cells;
  KyrRawCollint orientations;
  KyrRawCollint types;
  GetCells(cells);
  // These are products with the factors already applied; the clone stores them with factor 1 and
  // therefore reads the same.
  GetOrientations(orientations);
  if (types_) types = *types_;
  KyrListPtrKyrCell kept;
  KyrRawCollint keptOrientations;
  KyrRawCollint keptTypes;
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* cell = cells[i];
    // With a manager each cell is replaced by its image, and a cell without an image, or whose
    // image is not a cell, is left out. Without one, the clone holds the same cells.
    if (manager) {
      KyrIOrxObject* image = manager->ReadImage(static_cast<const KyrIOrxObject*>(cell));
      KyrCell* imageCell = image && KyrOrxTopologyImpl::GetImplementVqCell(image)
                               ? static_cast<KyrCell*>(image)
                               : nullptr;
      if (!image) Trace("#t iCloneManager->ReadImage has returned NULL");
      if (!imageCell) continue;
      cell = imageCell;
    }
    // Cell, orientation and type are appended together, so the lists stay aligned when cells are
    // left out.
    kept.Append(cell);
    keptOrientations.Append(orientations[i]);
    if (types_) keptTypes.Append(types[i]);
  }
  // Two cells with the same image become one entry here, as AddCell combines repeats.
  view->SetCells(kept, keptOrientations, types_ ? &keptTypes : nullptr);
  return view;
}

// Keeps the same modeler cells and changes only the container, which becomes the given body.
KyrPersistentCellView* KyrPersistentCellView::CloneAndSetContainer(KyrPersistentBody* body) const {
  auto* view = new KyrPersistentCellView(GetPersistentCellFactoryRef(), *context_);
  if (!view) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  view->container_ = body;
  if (onlyCell_) {
    view->AddCell(onlyCell_, onlyOrientation_, nullptr, 1);
  } else if (cells_) {
    KyrRawCollint orientations;
    GetOrientations(orientations);
    view->SetCells(*cells_, orientations, types_);
  }
  return view;
}

// Not supported by this class: a call throws whatever the arguments.
void KyrPersistentCellView::SetOrientationFromGeometry(KyrCell*, int) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
}

#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOwnedByPersistentCellFactory.h"

class KyrAutoBaseThreadContext;
class KyrCell;
class KyrCellHashTable;
class KyrCloneManager;
class KyrPersistentBody;
class KyrRawCollint;

/// The representation of one persistent cell in one (persistent body, thread context) pair: the
/// cells standing for it there, each with an orientation (reported as orientation times its
/// factor), and optionally a type. A view holds one reference on each of its cells. It starts in
/// the only-cell form and switches once for good to the list form at its second distinct cell;
/// the list gains a hash table at its tenth cell. Positions are numbered from 1.
///
/// Owned by the leaf implementation of its persistent cell.
class KyrPersistentCellView : public KyrOwnedByPersistentCellFactory {
 public:
  /// An empty view of `context` in `factory`, with no container.
  KyrPersistentCellView(KyrPersistentCellFactory& factory, const KyrAutoBaseThreadContext& context);
  /// Copies every field as it is (lists and table shared, no reference taken); only Clone makes
  /// an independent view.
  KyrPersistentCellView(const KyrPersistentCellView&) = default;
  KyrPersistentCellView& operator=(const KyrPersistentCellView&) = delete;
  /// Clear.
  ~KyrPersistentCellView() override;

  KyrPersistentBody* GetContainer() const { return container_; }
  void SetContainer(KyrPersistentBody* body) { container_ = body; }
  bool HasSameContainer(const KyrPersistentBody* body) const { return container_ == body; }
  bool SameContainerAndThreadContext(const KyrPersistentBody* body,
                                     const KyrAutoBaseThreadContext* context) const {
    return container_ == body && context_ == context;
  }
  const KyrAutoBaseThreadContext* GetThreadContext() const { return context_; }
  /// The only cell of the only-cell form; null in the list form.
  KyrCell* GetOnlyCell() const { return onlyCell_; }

  /// `cells` becomes a copy of the list (list form); in the only-cell form the only cell, when
  /// there is one, is appended.
  void GetCells(KyrListPtrKyrCell& cells) const;
  /// Appends, for each cell, its orientation times its factor.
  void GetOrientations(KyrRawCollint& orientations) const;
  /// Copies the types, or empties `types` when the view has none.
  void GetTypes(KyrRawCollint& types) const;
  /// Whether the view has types.
  bool IsCellsTypeDefined() const { return types_ != nullptr; }
  /// `type` points at the stored type of `cell`, null when the view has no types or no such
  /// cell.
  void GetTypeOfCell(const KyrCell* cell, int*& type) const;
  /// Whether the view holds `cell`; without hash table `position` (when given) receives its
  /// position (0 when absent), with the table it is left untouched.
  bool IsContainingCell(const KyrCell* cell, int* position = nullptr) const;
  /// Combines the stored type of `cell` into the running value `common` (-2 not yet set): -2
  /// takes it, a different value gives -1. Nothing without types or without the cell.
  void GetCommonType(const KyrCell* cell, int& common) const;
  /// The number of cells held.
  int GetNbCells() const;

  /// Adds every cell of `cells` in order with its orientation, its type when `types` is given
  /// and its factor (1 without `factors`). Cells already held keep their orientation; their type
  /// is combined. A null cell is a null report.
  void SetCells(const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
                const KyrRawCollint* types = nullptr, const KyrRawCollint* factors = nullptr);
  /// Removes `cell` with its orientation, factor and type, and releases it.
  void RemoveCell(KyrCell* cell);
  /// Negates every orientation (factors unchanged).
  void InvertOrientations();
  /// Releases every cell and frees the lists, the types and the hash table.
  void Clear();
  /// An independent view of the same container: the cells, their reported orientations and
  /// their types; with `manager`, each cell's clone image instead (a missing image is traced
  /// and skipped). `context` null keeps the source's thread context.
  KyrPersistentCellView* Clone(KyrCloneManager* manager,
                               const KyrAutoBaseThreadContext* context) const;
  /// A new view of the same thread context in `body`, holding the only cell of this view with
  /// its orientation (no type). A list-form source gives a view holding all its cells, with
  /// their reported orientations and their types.
  KyrPersistentCellView* CloneAndSetContainer(KyrPersistentBody* body) const;
  /// Orients a cell from its geometry: no behaviour in this system; raises the
  /// invalid-internal-data error.
  void SetOrientationFromGeometry(KyrCell* cell, int value);

  KYR_DECLARE_POOL();

 private:
  int GetPosition(const KyrCell* cell) const;
  void AddCell(KyrCell* cell, int orientation, const int* type, int factor);
  void CreateCellsHTable();

  KyrPersistentBody* container_ = nullptr;
  KyrCell* onlyCell_ = nullptr;
  int onlyOrientation_ = 0;
  KyrListPtrKyrCell* cells_ = nullptr;
  KyrRawCollint* orientations_ = nullptr;
  KyrRawCollint* factors_ = nullptr;
  KyrRawCollint* types_ = nullptr;
  KyrCellHashTable* cellsHTable_ = nullptr;
  const KyrAutoBaseThreadContext* context_;
};

#pragma once

#include <vector>

#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxPool.h"

class KyrBody;
class KyrCell;
class KyrOrxSetOfCells;

/// A table from a cell or a support geometry to a set of cells, which keeps the use count of
/// each set it stores: a set stored under several keys is deleted once, with its last entry,
/// when the table is destroyed.
class KyrHashTableObjectWithSetOfCells : public KyrOrxHashTableWithAssoc {
 public:
  explicit KyrHashTableObjectWithSetOfCells(int expectedSize = 32);
  /// Lowers the use count of every entry's set and deletes the sets that fall to 0.
  ~KyrHashTableObjectWithSetOfCells() override;
  KyrHashTableObjectWithSetOfCells(const KyrHashTableObjectWithSetOfCells&) = delete;
  KyrHashTableObjectWithSetOfCells& operator=(const KyrHashTableObjectWithSetOfCells&) = delete;
  KYR_DECLARE_POOL();

  /// Stores `set` under `key` and raises its use count: 1 when stored, 0 when `key` has a set.
  int InsertSet(void* key, KyrOrxSetOfCells* set);
  /// The set stored under `key`, null when none.
  KyrOrxSetOfCells* LocateSet(void* key) const;
};

/// The connected patches of cells of one body that lie on one support: faces on one surface or
/// edges on one curve that touch each other. Compute finds them all once; GetSetOfCell then
/// answers by lookup, so that a face split into pieces on one surface counts as one.
class KyrOrxConnectedCellsSameSupport {
 public:
  /// The service on `body`, on which it holds a reference.
  explicit KyrOrxConnectedCellsSameSupport(KyrBody* body);
  /// Releases the body and deletes the patches.
  ~KyrOrxConnectedCellsSameSupport();
  KyrOrxConnectedCellsSameSupport(const KyrOrxConnectedCellsSameSupport&) = delete;
  KyrOrxConnectedCellsSameSupport& operator=(const KyrOrxConnectedCellsSameSupport&) = delete;
  KYR_DECLARE_POOL();

  /// A new service on `body`; null after a null report for a null body. Raises the platform's
  /// out-of-memory error when the service cannot be allocated.
  static KyrOrxConnectedCellsSameSupport* Create(KyrBody* body);

  /// Finds the patches: the edges and faces grouped by support, each group split into its
  /// connected parts, the parts of two cells or more kept. Always answers 0; a null entry met
  /// (a cell without support) is a null report and stops with the patches found so far. Raises
  /// an internal error when the body's grouping loses cells.
  int Compute();
  /// Assigns to `set` the patch of `cell`, or the set of `cell` alone when it is in no patch.
  void GetSetOfCell(KyrCell* cell, KyrOrxSetOfCells& set) const;
  /// The patches found, each of two cells or more.
  const std::vector<KyrOrxSetOfCells*>& GetPatches() const { return patches_; }

 private:
  KyrBody* body_;
  std::vector<KyrOrxSetOfCells*> patches_;
  KyrHashTableObjectWithSetOfCells* cellMap_ = nullptr;
};

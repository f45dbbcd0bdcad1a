#pragma once

#include "KyrRawColl.h"

class KyrCell;
class KyrCellHashTable;

/// For one cell of the attribute propagation: the labels requested on it (for an output cell,
/// the labels it may inherit), the labels already tested on it and the labels found on it. The
/// state holds a reference on its cell.
class KyrTopCellWithOrxAttributesState {
 public:
  /// A state on `cell` (may be null) with every mask 0.
  explicit KyrTopCellWithOrxAttributesState(KyrCell* cell);
  virtual ~KyrTopCellWithOrxAttributesState();
  KyrTopCellWithOrxAttributesState(const KyrTopCellWithOrxAttributesState&) = delete;
  KyrTopCellWithOrxAttributesState& operator=(const KyrTopCellWithOrxAttributesState&) = delete;

  /// The cell of the state.
  KyrCell* GetCell() const { return cell_; }
  /// Replaces the requested mask and list when `mask` differs from the requested mask.
  void SetRequested(int mask, const KyrRawCollint& labels);
  /// Or-s `label` into the requested mask and appends it to the list (no duplicate).
  void AddRequested(int label);
  /// The same for every label of `labels` (`mask` is or-ed into the requested mask).
  void AddRequested(int mask, const KyrRawCollint& labels);
  /// Tests the labels of `mask` on the cell, each once over the life of the state: -1 asks every
  /// label; another mask that differs from the requested one (or with no requested label)
  /// becomes the requested mask with its labels in table order. A label found is added to the
  /// found mask and list. The hidden seam is tested against `storedCells`. Nothing for mask 0.
  void Test(int mask, KyrCellHashTable* storedCells);
  /// The found labels among `mask`.
  int GetFoundAmong(int mask) const { return found_ & mask; }
  /// Appends to `out` the found labels that are in `labels`, in found order.
  void GetFoundLabelsAmong(const KyrRawCollint& labels, KyrRawCollint& out) const;
  /// Whether every bit of `label` is requested.
  bool IsRequested(int label) const { return (requested_ & label) == label && label != 0; }
  /// Appends the requested labels to `out`.
  void AppendRequestedLabels(KyrRawCollint& out) const;
  /// The requested mask.
  int GetRequestedMask() const { return requested_; }
  /// The requested labels.
  const KyrRawCollint& GetRequestedLabels() const { return requestedLabels_; }
  /// The found mask and the tested mask.
  int GetFoundMask() const { return found_; }
  int GetTestedMask() const { return tested_; }
  /// The found labels in the order found.
  const KyrRawCollint& GetFoundLabels() const { return foundLabels_; }

 private:
  KyrCell* cell_ = nullptr;
  int found_ = 0;
  KyrRawCollint foundLabels_;
  int tested_ = 0;
  int requested_ = 0;
  KyrRawCollint requestedLabels_;
};

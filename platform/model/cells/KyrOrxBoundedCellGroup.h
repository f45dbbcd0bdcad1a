#pragma once

#include "KyrListTypes.h"

/// One group of the cells a vertex bounds, as the vertex-bounded-cells query answers it: the
/// cells of the group in their order around the vertex, the edges at the vertex, and whether
/// that order is stable (1) or only the order in which the cells were met (0). The group keeps
/// pointers to the cells only; it owns none of them.
class KyrOrxBoundedCellGroup {
 public:
  KyrOrxBoundedCellGroup() = default;
  KyrOrxBoundedCellGroup(const KyrOrxBoundedCellGroup&) = delete;
  KyrOrxBoundedCellGroup& operator=(const KyrOrxBoundedCellGroup&) = delete;
  virtual ~KyrOrxBoundedCellGroup() = default;

  /// Appends `cell` to the cells of the group (a null cell is left out).
  void AddBoundedCell(KyrCell* cell) {
    if (cell) boundedCells_.Append(cell);
  }
  /// Appends the non-null `edges` to the edges at the vertex.
  void AddBoundedEdges(const KyrListPtrKyrCell& edges) {
    for (KyrCell* edge : edges)
      if (edge) boundedEdges_.Append(edge);
  }
  void SetStableOrder(short stable) { stableOrder_ = stable; }

  const KyrListPtrKyrCell& GetBoundedCells() const { return boundedCells_; }
  const KyrListPtrKyrCell& GetBoundedEdges() const { return boundedEdges_; }
  short GetStableOrder() const { return stableOrder_; }

 private:
  KyrListPtrKyrCell boundedCells_;
  KyrListPtrKyrCell boundedEdges_;
  short stableOrder_ = 0;
};

#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;

/// One record of the cell-tracking data of an operator run: for one cell of one body, the cells
/// of another body that correspond to it. The record names its cells and bodies without holding
/// references on them; they outlive the record. Records come from the pool
/// "CellTrackingDataInOut" of the TEMP family.
struct CellTrackingDataInOut {
  /// A default record: no cell, no bodies, no cell set, kind 1.
  CellTrackingDataInOut() = default;
  /// A record of `cell` of `source` towards `target` with `flag` as its kind. A non-empty `list`
  /// makes the cell set and puts in it every non-null cell of the list, in list order, once per
  /// persistent tag; an empty list leaves the record without cell set. Throws
  /// KyrOrxNoMoreMemory when the set cannot be made.
  CellTrackingDataInOut(KyrCell* cell, KyrBody* source, KyrBody* target,
                        const KyrListPtrKyrCell& list, unsigned char flag);

  /// Pooled allocation; throws KyrOrxNoMoreMemory when the pool has no memory.
  static void* operator new(std::size_t size);
  /// Gives pooled memory back.
  static void operator delete(void* p);

  /// Forgets the tracked cell, the bodies and the cell set; the kind stays.
  void Clear();
  /// Adds `cell` to the cell set, making the set when there is none: 1 when it was added, 0 when
  /// a cell of the same persistent tag is held. A null cell answers 0 and changes nothing.
  /// Throws KyrOrxNoMoreMemory when the set cannot be made.
  int AddCell(KyrCell* cell);
  /// Adds every non-null cell of `set` (the cell set of another record), in its order, as AddCell
  /// does. Nothing for a null or empty set.
  void AddCells(const std::optional<std::vector<KyrCell*>>* set);

  /// The cell whose images or sources the record gives.
  KyrCell* trackedCell = nullptr;
  /// The body of the tracked cell.
  KyrBody* fromBody = nullptr;
  /// The body in which the images or sources lie.
  KyrBody* toBody = nullptr;
  /// The images or sources, in the order given; absent when there are none. Cells added through
  /// the constructor, AddCell or AddCells are kept once per persistent tag (the factory tag of a
  /// cell given none).
  std::optional<std::vector<KyrCell*>> cells;
  /// 1 for an image record (from an input body to the result), 0 for a source record.
  unsigned char kind = 1;

  /// Whether both records have a tracked cell, a from body and a to body, the same kind, and the
  /// same persistent tags pairwise for the tracked cells, the from bodies and the to bodies (an
  /// object given no persistent tag is known by its tag in its factory).
  bool IsEqual(const CellTrackingDataInOut& other) const;
};

#pragma once

#include <optional>
#include <vector>

class KyrBody;
class KyrCell;

/// One record of the cell-tracking data of an operator run: for one cell of one body, the cells
/// of another body that correspond to it. The record names its cells and bodies without holding
/// references on them; they outlive the record.
struct CellTrackingDataInOut {
  /// The cell whose images or sources the record gives.
  KyrCell* trackedCell = nullptr;
  /// The body of the tracked cell.
  KyrBody* fromBody = nullptr;
  /// The body in which the images or sources lie.
  KyrBody* toBody = nullptr;
  /// The images or sources, in the order given; absent when there are none.
  std::optional<std::vector<KyrCell*>> cells;
  /// 1 for an image record (from an input body to the result), 0 for a source record.
  unsigned char kind = 0;

  /// Whether both records have a tracked cell, a from body and a to body, the same kind, and the
  /// same persistent tags pairwise for the tracked cells, the from bodies and the to bodies (an
  /// object given no persistent tag is known by its tag in its factory).
  bool IsEqual(const CellTrackingDataInOut& other) const;
};

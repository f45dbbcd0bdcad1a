#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;

/// The mapping of a replay from the recorded result body to the replayed one, as the comparison
/// of recorded and replayed cell-tracking data reads it.
class KyrOrxReplayCellMapping {
 public:
  virtual ~KyrOrxReplayCellMapping() = default;
  /// The recorded result body into `reference` and the replayed result body into `result`;
  /// either is null when the mapping has none.
  virtual void GetBodies(KyrBody*& reference, KyrBody*& result) const = 0;
  /// Appends to `cells` the cells of the replayed result that stand for `referenceCell` (none
  /// when it has no counterpart). `mode` is 0.
  virtual void GetResultCells(KyrCell* referenceCell, int mode, KyrListPtrKyrCell& cells) const = 0;
};

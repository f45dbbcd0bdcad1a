#pragma once

#include "KyrListTypes.h"
#include "KyrOrxVoBCheckOptions.h"

/// One finding of a volume-of-body check: the checks that found it and the cells that fail
/// them. The cells are the factory's (no reference is held); a null entry stands for a cell
/// that could not be found again. Copies share the cells.
class KyrOrxVoBResult {
 public:
  /// The checks that found the failure cells.
  KyrOrxVoBCheckOptions options;
  /// The failure cells, in the order they were found.
  KyrListPtrKyrCell failureCells;
};

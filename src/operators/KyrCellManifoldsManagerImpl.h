#pragma once

#include "KyrString.h"

/// The cell-manifolds manager. The class holds here its operator identifier, registered when the
/// library is loaded.
class KyrCellManifoldsManagerImpl {
 public:
  /// The operator identifier, "CellManifoldsManagerOperator".
  static const KyrString _OperatorId;
};

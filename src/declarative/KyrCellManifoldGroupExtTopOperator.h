#pragma once

#include "KyrString.h"

/// The cell-manifold group operator. The class holds here its operator identifier, registered when
/// the library is loaded.
class KyrCellManifoldGroupExtTopOperator {
 public:
  /// The operator identifier, "CellManifoldGroupOperator".
  static const KyrString _OperatorId;
};

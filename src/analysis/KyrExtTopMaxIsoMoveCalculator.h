#pragma once

#include "KyrString.h"

/// The calculator of the largest iso-topological move. The class holds here its operator
/// identifier, registered when the library is loaded.
class KyrExtTopMaxIsoMoveCalculator {
 public:
  /// The operator identifier, "TopMaxIsoMoveCalculator".
  static const KyrString _OperatorId;
};

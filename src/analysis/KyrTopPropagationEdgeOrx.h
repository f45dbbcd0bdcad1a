#pragma once

#include "KyrString.h"

/// The implementation of the propagation along edges. The class holds here its operator identifier,
/// registered when the library is loaded.
class KyrTopPropagationEdgeOrx {
 public:
  /// The operator identifier, "KyrTopPropagationEdge".
  static const KyrString _OperatorId;
};

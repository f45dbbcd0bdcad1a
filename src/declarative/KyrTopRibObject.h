#pragma once

/// The rib objects of feature manifolds: their trace and check options, read at load.
class KyrTopRibObject {
 public:
  /// The debug integers "KyrTopRibTrace" and "KyrTopRibCheck" (0 without debugging).
  static unsigned int _TraceOption;
  static unsigned int _CheckOption;
};

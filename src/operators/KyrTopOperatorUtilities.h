#pragma once

/// Switch queries of the operator framework.
class KyrTopOperatorUtilities {
 public:
  /// Whether the debug integer "KyrTopOperator_ReOrderShells_Activation" has one of the bits of
  /// `mask` set: 2 reorders shells read from a stream, 4 in the after-run sequence, 8 when a
  /// topology is completed and frozen. Read once per process, and only when debugging is
  /// available (otherwise it counts as 0).
  static bool Is_KyrTopOperator_ReOrderShells_Activated(unsigned mask);
};

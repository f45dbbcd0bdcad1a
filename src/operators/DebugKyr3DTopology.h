#pragma once

class KyrBody;
class KyrGeoFactory;
class KyrTopData;

/// Debugging utilities of the topology library.
class DebugKyr3DTopology {
 public:
  /// Makes sure the subdivision engine's debug object exists (GetSubdDebug with 1): its
  /// settings are read from the environment then.
  static void InitializeKyrSubdDebug();
  /// Computes the gaps of `body` with the gap operator (the integer `option`, then the value
  /// given to its first threshold when `first` is set, to its second when `second` is set) and
  /// writes its two gap results to `gap1` and `gap2`; answers 1. A null body raises the engine's
  /// internal error.
  static int ComputeGapsInBody(KyrGeoFactory* factory, KyrBody* body, KyrTopData* data, int first,
                               int second, int option, double value, double& gap1, double& gap2);
};

#pragma once

class KyrBaseUnknown;

/// The interface object of KyrIPGMTopGNCommonEdgeData over the common-edge data record of generic
/// naming: owed, for the reason KyrIPGMTopGNCommonTopologyDataImpl gives. Its makers stop at their
/// markers.
class KyrIPGMTopGNCommonEdgeDataImpl {
 public:
  /// A new interface object on `internal`; owed.
  static KyrBaseUnknown* MakeRootItf(void* internal, int behaviour);
  /// A new interface object tied to the root interface object `root`; owed.
  static KyrBaseUnknown* MakeLinkedItf(KyrBaseUnknown* root);
};

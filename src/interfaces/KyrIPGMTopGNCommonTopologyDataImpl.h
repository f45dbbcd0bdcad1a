#pragma once

class KyrBaseUnknown;

/// The interface object of KyrIPGMTopGNCommonTopologyData over the common-topology data record of
/// generic naming: owed. The interface cannot be declared beside the class of that name: the
/// generic-naming records are themselves the platform classes of the interfaces' names
/// (platform/model), which the common-edges query, its stream and their callers use. Its makers
/// stop at their markers.
class KyrIPGMTopGNCommonTopologyDataImpl {
 public:
  /// A new interface object on `internal`; owed.
  static KyrBaseUnknown* MakeRootItf(void* internal, int behaviour);
  /// A new interface object tied to the root interface object `root`; owed.
  static KyrBaseUnknown* MakeLinkedItf(KyrBaseUnknown* root);
};

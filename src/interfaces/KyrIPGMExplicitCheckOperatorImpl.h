#pragma once

class KyrBaseUnknown;

/// The interface object of KyrIPGMExplicitCheckOperator over the explicit check operator
/// (KyrExplicitCheckOperator): owed. The interface cannot be declared beside the class the platform
/// already names so (platform/geoops: the explicit check as the subdivision engine and the live-
/// edit layer call it), which has another shape. Its makers stop at their markers.
class KyrIPGMExplicitCheckOperatorImpl {
 public:
  /// A new interface object on `internal`; owed.
  static KyrBaseUnknown* MakeRootItf(void* internal, int behaviour);
  /// A new interface object tied to the root interface object `root`; owed.
  static KyrBaseUnknown* MakeLinkedItf(KyrBaseUnknown* root);
};

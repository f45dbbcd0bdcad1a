#pragma once

class KyrOrxVirtualMetaClass;

/// The checker of intersections of face boundaries. The class holds here its meta-class, registered
/// when the library is loaded.
class KyrFaceBoundaryIntersectionChecker {
 public:
  /// The class's meta-class, made on first use over that of KyrIntersectionChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

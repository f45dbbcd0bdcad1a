#pragma once

class KyrOrxVirtualMetaClass;

/// The checker of intersections of wires. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrWireIntersectionChecker {
 public:
  /// The class's meta-class, made on first use over that of KyrIntersectionChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

#pragma once

class KyrOrxVirtualMetaClass;

/// The intersection checker. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrIntersectionChecker {
 public:
  /// The class's meta-class, made on first use over that of KyrChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

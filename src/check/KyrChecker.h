#pragma once

class KyrOrxVirtualMetaClass;

/// The body checker. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrChecker {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

#pragma once

class KyrOrxVirtualMetaClass;

/// The boolean operator. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrTopBooleanOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopologicalOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

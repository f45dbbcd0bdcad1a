#pragma once

class KyrOrxVirtualMetaClass;

/// The operator that makes edges canonical. The class holds here its meta-class, registered when
/// the library is loaded.
class KyrEdgeToCanonic {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

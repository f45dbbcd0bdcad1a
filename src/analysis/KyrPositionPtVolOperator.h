#pragma once

class KyrOrxVirtualMetaClass;

/// The positioning of points in a volume. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrPositionPtVolOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

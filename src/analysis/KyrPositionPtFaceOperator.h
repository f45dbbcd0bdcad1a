#pragma once

class KyrOrxVirtualMetaClass;

/// The positioning of points on a face. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrPositionPtFaceOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrOrxVirtual and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

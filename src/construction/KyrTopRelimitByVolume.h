#pragma once

class KyrOrxVirtualMetaClass;

/// The relimitation of a body by a volume. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrTopRelimitByVolume {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

#pragma once

class KyrOrxVirtualMetaClass;

/// The split of a body by a skin. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrTopSplitBySkin {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

#pragma once

class KyrOrxVirtualMetaClass;

/// The face healer. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrTopFaceHealerOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

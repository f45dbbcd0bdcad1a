#pragma once

class KyrOrxVirtualMetaClass;

/// The common-topology data of generic naming. The class holds here its meta-class, registered when
/// the library is loaded.
class KyrTopGNCommonTopologyData {
 public:
  /// The class's meta-class, made on first use over that of KyrOrxVirtual and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

#pragma once

class KyrOrxVirtualMetaClass;

/// The common-edge data of generic naming. The class holds here its meta-class, registered when the
/// library is loaded.
class KyrTopGNCommonEdgeData {
 public:
  /// The class's meta-class, made on first use over that of KyrTopGNCommonTopologyData and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
};

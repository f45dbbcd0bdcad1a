#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrRatioHVertex, declared and exported by this library:
/// {22A8D3CC-5259-4FD3-9DA5-593649B8CBCA}.
extern const KyrIID IID_KyrRatioHVertex;

/// The live-body interface KyrRatioHVertex. The library makes it known to the object model under
/// its identifier when it is loaded.
class KyrRatioHVertex {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrHVertex.
  static const KyrMetaClass* MetaObject();
};

#pragma once

#include "KyrDomain.h"

/// Public interface of a vertex lying inside a volume, as a point domain.
class KyrVertexInVolume : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();
};

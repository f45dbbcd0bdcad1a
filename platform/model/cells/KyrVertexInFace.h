#pragma once

#include "KyrDomain.h"

/// Public interface of a vertex lying inside a face, as a point domain.
class KyrVertexInFace : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();
};

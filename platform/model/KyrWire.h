#pragma once

#include "KyrDomain.h"

/// Public interface of a wire: a domain of edges in space.
class KyrWire : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();
};

#pragma once

#include "KyrTopology.h"

/// Public interface of a domain (lump, shell, wire, loop, vertex in face or in volume).
class KyrDomain : public KyrTopology {
 public:
  /// Meta object of the interface (parent: KyrTopology).
  static const KyrMetaClass* MetaObject();
};

#pragma once

#include "KyrTopology.h"

/// Public interface of a body: a set of domains made of cells.
class KyrBody : public KyrTopology {
 public:
  /// Meta object of the interface (parent: KyrTopology).
  static const KyrMetaClass* MetaObject();
};

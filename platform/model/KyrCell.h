#pragma once

#include "KyrTopology.h"

/// Public interface of a cell (vertex, edge, face, volume).
class KyrCell : public KyrTopology {
 public:
  /// Meta object of the interface (parent: KyrTopology).
  static const KyrMetaClass* MetaObject();
};

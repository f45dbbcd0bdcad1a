#pragma once

#include "KyrCell.h"

/// Public interface of an edge.
class KyrEdge : public KyrCell {
 public:
  /// Meta object of the interface (parent: KyrCell).
  static const KyrMetaClass* MetaObject();
};

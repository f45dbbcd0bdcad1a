#pragma once

#include "KyrCell.h"

/// Public interface of a vertex.
class KyrVertex : public KyrCell {
 public:
  /// Meta object of the interface (parent: KyrCell).
  static const KyrMetaClass* MetaObject();
};

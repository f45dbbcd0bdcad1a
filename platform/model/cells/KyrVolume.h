#pragma once

#include "KyrCell.h"

/// Public interface of a volume.
class KyrVolume : public KyrCell {
 public:
  /// Meta object of the interface (parent: KyrCell).
  static const KyrMetaClass* MetaObject();
};

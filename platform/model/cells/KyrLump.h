#pragma once

#include "KyrDomain.h"

/// Public interface of a lump: a domain of volumes.
class KyrLump : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();
};

#pragma once

#include "KyrDomain.h"

/// Public interface of a loop: a domain of edges bounding a face.
class KyrLoop : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();
};

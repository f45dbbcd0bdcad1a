#pragma once

#include "KyrDomain.h"

/// Public interface of a shell: a domain of faces.
class KyrShell : public KyrDomain {
 public:
  /// Meta object of the interface (parent: KyrDomain).
  static const KyrMetaClass* MetaObject();
};

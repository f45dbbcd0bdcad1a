#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrButtonManifold, declared and exported by this library:
/// {D03C4630-2309-4090-B71D-8B5A80F26B9A}.
extern const KyrIID IID_KyrButtonManifold;

/// The manifold interface KyrButtonManifold. The library makes it known to the object model under
/// its identifier when it is loaded.
class KyrButtonManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();
};

#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrContextualManifold, declared and exported by this library:
/// {E253A10B-8EA8-4C36-A987-AFB46E2290F6}.
extern const KyrIID IID_KyrContextualManifold;

/// The manifold interface KyrContextualManifold. The library makes it known to the object model
/// under its identifier when it is loaded.
class KyrContextualManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrDeclarativeManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();
};

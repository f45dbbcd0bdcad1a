#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrDraftManifold, declared and exported by this library:
/// {284398B8-23FD-4406-8029-712DEDEE7223}.
extern const KyrIID IID_KyrDraftManifold;

/// The manifold interface KyrDraftManifold. The library makes it known to the object model under
/// its identifier when it is loaded.
class KyrDraftManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();
};

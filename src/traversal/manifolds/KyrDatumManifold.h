#pragma once

#include "KyrGUID.h"
#include "KyrListTypes.h"
#include "live/KyrDeclarativeManifold.h"

class KyrMetaClass;

/// The interface identifier of KyrDatumManifold, declared and exported by this library:
/// {959633BC-F17B-4494-AD42-4206B86FA6DD}.
extern const KyrIID IID_KyrDatumManifold;

/// The manifold interface KyrDatumManifold: the declarative operations, then its own Init. The
/// library makes it known to the object model under its identifier when it is loaded.
class KyrDatumManifold : public KyrDeclarativeManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrDeclarativeManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();

  /// Sets the representation to `manifolds` and colours its cells; an empty list empties it.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds) = 0;
};

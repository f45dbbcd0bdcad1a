#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrBoneFillet, declared and exported by this library:
/// {885AF477-1028-4DAB-B3ED-4548FAC0965D}.
extern const KyrIID IID_KyrBoneFillet;

/// The manifold interface KyrBoneFillet. The library makes it known to the object model under its
/// identifier when it is loaded.
class KyrBoneFillet {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();
};

#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrBoneChamfer, declared and exported by this library:
/// {3E74F7E5-0F8F-4757-B74E-B5245CA10F09}.
extern const KyrIID IID_KyrBoneChamfer;

/// The manifold interface KyrBoneChamfer. The library makes it known to the object model under its
/// identifier when it is loaded.
class KyrBoneChamfer {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();
};

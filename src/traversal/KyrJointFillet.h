#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrJointFillet, declared and exported by this library:
/// {852E4561-AD32-42A1-8C59-0457C9DC1B01}.
extern const KyrIID IID_KyrJointFillet;

/// The manifold interface KyrJointFillet. The library makes it known to the object model under its
/// identifier when it is loaded.
class KyrJointFillet {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();
};

#pragma once

#include "KyrGUID.h"
#include "KyrJointManifold.h"

class KyrMetaClass;

/// The interface identifier of KyrJointChamfer, declared and exported by this library:
/// {8265CF44-DD69-4892-8F47-FA44D5EB3437}.
extern const KyrIID IID_KyrJointChamfer;

/// The manifold interface KyrJointChamfer: the joint operations and nothing more. The library
/// makes it known to the object model under its identifier when it is loaded.
class KyrJointChamfer : public KyrJointManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();
};

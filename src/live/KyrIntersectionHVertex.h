#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrIntersectionHVertex, declared and exported by this library:
/// {C595563A-8F98-4361-B419-F322AE6BD617}.
extern const KyrIID IID_KyrIntersectionHVertex;

/// The live-body interface KyrIntersectionHVertex. The library makes it known to the object model
/// under its identifier when it is loaded.
class KyrIntersectionHVertex {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrHVertex.
  static const KyrMetaClass* MetaObject();
};

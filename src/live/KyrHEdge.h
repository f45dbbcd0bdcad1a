#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrHEdge, declared and exported by this library:
/// {0C4B3587-4D4E-4F0B-9E81-05E37A4B8E82}.
extern const KyrIID IID_KyrHEdge;

/// The live-body interface KyrHEdge. The library makes it known to the object model under its
/// identifier when it is loaded.
class KyrHEdge {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrHGeometry.
  static const KyrMetaClass* MetaObject();
};

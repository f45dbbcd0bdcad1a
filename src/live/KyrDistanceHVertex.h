#pragma once

#include "KyrGUID.h"

class KyrMetaClass;

/// The interface identifier of KyrDistanceHVertex, declared and exported by this library:
/// {0E9DBEB7-E881-4104-824D-7B5E58DFCF6B}.
extern const KyrIID IID_KyrDistanceHVertex;

/// The live-body interface KyrDistanceHVertex. The library makes it known to the object model under
/// its identifier when it is loaded.
class KyrDistanceHVertex {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrHVertex.
  static const KyrMetaClass* MetaObject();
};

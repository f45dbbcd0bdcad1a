#pragma once

#include "KyrIOrxObject.h"

class KyrMetaClass;

/// The public interface of every topological object (bodies, domains and cells). Callers hold
/// these interfaces; the library implements them.
class KyrTopology : public KyrIOrxObject {
 public:
  /// Meta object of the interface (root of the topological interfaces).
  static const KyrMetaClass* MetaObject();
};

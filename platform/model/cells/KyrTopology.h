#pragma once

#include "KyrIOrxObject.h"

class KyrMetaClass;

/// How the cells of a topology lie on another topology.
enum KyrTopLyingOnDiagnostic : int {
  KyrTopLyingOnNone = 0,     ///< no cell lies on it
  KyrTopLyingOnPartial = 1,  ///< some cells do
  KyrTopLyingOnTotal = 2     ///< every cell does
};

/// The public interface of every topological object (bodies, domains and cells). Callers hold
/// these interfaces; the library implements them.
class KyrTopology : public KyrIOrxObject {
 public:
  /// Meta object of the interface (root of the topological interfaces).
  static const KyrMetaClass* MetaObject();
};

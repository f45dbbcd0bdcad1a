#pragma once

#include "KyrIOrxGeometry.h"
#include "KyrManifold.h"

class KyrMetaClass;

/// The live-body interface of a cell-manifold group: the manifold operations, then (not
/// declared here yet) the group's own.
class KyrCellManifoldGroup : public KyrManifold {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();
};

/// The base of the contextual and hierarchical manifold-group interfaces; only its
/// geometric-object operations are declared here.
class KyrManifoldGroup : public KyrIOrxGeometry {};

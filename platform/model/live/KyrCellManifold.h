#pragma once

#include "KyrIOrxGeometry.h"
#include "KyrListTypes.h"

class KyrCell;
class KyrDeclarativeManifold;
class KyrMetaClass;

/// The live-body interface of a cell manifold: a set of cells of a body (faces, edges or
/// vertices) that belong together. The live body makes cell manifolds (KyrLiveBody::
/// CreateCellManifold); a declarative manifold owns each at most once.
class KyrCellManifold : public KyrIOrxGeometry {
 public:
  /// The interface's meta object (a root interface of the platform).
  static const KyrMetaClass* MetaObject();

  /// True when `cell` is one of the cell manifold's cells (pointer equality).
  virtual bool Contains(KyrCell* cell) = 0;
  /// Appends the cells, in order, to `cells` (not emptied first).
  virtual void GetCells(KyrListPtrKyrCell& cells) = 0;
  /// The declarative manifold whose representation holds the cell manifold, or null.
  virtual KyrDeclarativeManifold* GetDeclarativeManifold() = 0;
  /// The dimension of the first non-null cell, -1 when there is none.
  virtual int GetDimension() = 0;
};

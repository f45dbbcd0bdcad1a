#pragma once

#include "KyrListTypes.h"

class KyrBaseUnknown;
class KyrManifoldAttribute;
class KyrMetaClass;

// The live-body implementation classes whose objects are not made yet: each holds only its meta
// object, retrieved once (kind 1 over KyrGeometryOrx, extending nothing), through which the
// library binds its interface to it when it is loaded. Their rows are in
// KyrLiveImplementations.cpp; a class leaves this list for files of its own when its objects are
// written.

class KyrCellManifoldGroupOrx {
 public:
  /// The meta object of KyrCellManifoldGroupOrx, the implementation of KyrCellManifoldGroup.
  static const KyrMetaClass* MetaObject();
  /// The group's leaves, read only (owed until the group's objects are written).
  const KyrListPtrKyrCellManifold* GetLeafList() const;
  /// Appends a copy of the group's leaves to `leaves` (owed).
  void GetLeaves(KyrListPtrKyrCellManifold& leaves) const;
  /// The group's feature attribute, looked up once from its identifier (owed).
  KyrManifoldAttribute* GetManifoldAttribute();
};
class KyrContextualManifoldGroupOrx {
 public:
  /// The meta object of KyrContextualManifoldGroupOrx, the implementation of
  /// KyrContextualManifoldGroup.
  static const KyrMetaClass* MetaObject();
};
class KyrDistanceHVertexOrx {
 public:
  /// The meta object of KyrDistanceHVertexOrx, the implementation of KyrDistanceHVertex.
  static const KyrMetaClass* MetaObject();
};
class KyrHEdgeOrx {
 public:
  /// The meta object of KyrHEdgeOrx, the implementation of KyrHEdge.
  static const KyrMetaClass* MetaObject();
};
class KyrHierarchicalManifoldGroupOrx {
 public:
  /// The meta object of KyrHierarchicalManifoldGroupOrx, the implementation of
  /// KyrHierarchicalManifoldGroup.
  static const KyrMetaClass* MetaObject();
};
class KyrIntersectionHVertexOrx {
 public:
  /// The meta object of KyrIntersectionHVertexOrx, the implementation of KyrIntersectionHVertex.
  static const KyrMetaClass* MetaObject();
};
class KyrRatioHVertexOrx {
 public:
  /// The meta object of KyrRatioHVertexOrx, the implementation of KyrRatioHVertex.
  static const KyrMetaClass* MetaObject();
};

// The creation functions of the bindings: each makes the tie that presents the interface on the
// implementation object, and reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrCellManifoldGroupKyrCellManifoldGroupOrx(
    void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrContextualManifoldGroupKyrContextualManifoldGroupOrx(
    void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx(void* implementation,
                                                                            void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrHEdgeKyrHEdgeOrx(void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrHierarchicalManifoldGroupKyrHierarchicalManifoldGroupOrx(
    void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx(
    void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrRatioHVertexKyrRatioHVertexOrx(void* implementation,
                                                                      void* passThrough);

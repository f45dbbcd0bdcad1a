#pragma once

#include "KyrListTypes.h"

class KyrBaseUnknown;
class KyrMetaClass;

// The live-body implementation classes whose objects are not made yet: each holds only its meta
// object, retrieved once (kind 1 over KyrGeometryOrx, extending nothing), through which the
// library binds its interface to it when it is loaded. Their rows are in
// KyrLiveImplementations.cpp; a class leaves this list for files of its own when its objects are
// written.

class KyrBoneChamferOrx {
 public:
  /// The meta object of KyrBoneChamferOrx, the implementation of KyrBoneChamfer.
  static const KyrMetaClass* MetaObject();
};
class KyrBoneFilletOrx {
 public:
  /// The meta object of KyrBoneFilletOrx, the implementation of KyrBoneFillet.
  static const KyrMetaClass* MetaObject();
};
class KyrButtonManifoldOrx {
 public:
  /// The meta object of KyrButtonManifoldOrx, the implementation of KyrButtonManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrConeManifoldOrx {
 public:
  /// The meta object of KyrConeManifoldOrx, the implementation of KyrConeManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrCylinderManifoldOrx {
 public:
  /// The meta object of KyrCylinderManifoldOrx, the implementation of KyrCylinderManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrDistanceHVertexOrx {
 public:
  /// The meta object of KyrDistanceHVertexOrx, the implementation of KyrDistanceHVertex.
  static const KyrMetaClass* MetaObject();
};
class KyrDraftManifoldOrx {
 public:
  /// The meta object of KyrDraftManifoldOrx, the implementation of KyrDraftManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrHEdgeOrx {
 public:
  /// The meta object of KyrHEdgeOrx, the implementation of KyrHEdge.
  static const KyrMetaClass* MetaObject();
};
class KyrIntersectionHVertexOrx {
 public:
  /// The meta object of KyrIntersectionHVertexOrx, the implementation of KyrIntersectionHVertex.
  static const KyrMetaClass* MetaObject();
};
class KyrJointChamferOrx {
 public:
  /// The meta object of KyrJointChamferOrx, the implementation of KyrJointChamfer.
  static const KyrMetaClass* MetaObject();
};
class KyrJointFilletOrx {
 public:
  /// The meta object of KyrJointFilletOrx, the implementation of KyrJointFillet.
  static const KyrMetaClass* MetaObject();
};
class KyrPlaneManifoldOrx {
 public:
  /// The meta object of KyrPlaneManifoldOrx, the implementation of KyrPlaneManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrRatioHVertexOrx {
 public:
  /// The meta object of KyrRatioHVertexOrx, the implementation of KyrRatioHVertex.
  static const KyrMetaClass* MetaObject();
};
class KyrSphereManifoldOrx {
 public:
  /// The meta object of KyrSphereManifoldOrx, the implementation of KyrSphereManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrSubdivisionManifoldOrx {
 public:
  /// The meta object of KyrSubdivisionManifoldOrx, the implementation of KyrSubdivisionManifold.
  static const KyrMetaClass* MetaObject();
};
class KyrTorusManifoldOrx {
 public:
  /// The meta object of KyrTorusManifoldOrx, the implementation of KyrTorusManifold.
  static const KyrMetaClass* MetaObject();
};

// The creation functions of the bindings: each makes the tie that presents the interface on the
// implementation object, and reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrBoneChamferKyrBoneChamferOrx(void* implementation,
                                                                    void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrBoneFilletKyrBoneFilletOrx(void* implementation,
                                                                  void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrButtonManifoldKyrButtonManifoldOrx(void* implementation,
                                                                          void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrConeManifoldKyrConeManifoldOrx(void* implementation,
                                                                      void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrCylinderManifoldKyrCylinderManifoldOrx(void* implementation,
                                                                              void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrDistanceHVertexKyrDistanceHVertexOrx(void* implementation,
                                                                            void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrDraftManifoldKyrDraftManifoldOrx(void* implementation,
                                                                        void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrHEdgeKyrHEdgeOrx(void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrIntersectionHVertexKyrIntersectionHVertexOrx(
    void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrJointChamferKyrJointChamferOrx(void* implementation,
                                                                      void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrJointFilletKyrJointFilletOrx(void* implementation,
                                                                    void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrPlaneManifoldKyrPlaneManifoldOrx(void* implementation,
                                                                        void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrRatioHVertexKyrRatioHVertexOrx(void* implementation,
                                                                      void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrSphereManifoldKyrSphereManifoldOrx(void* implementation,
                                                                          void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx(
    void* implementation, void* passThrough);
extern "C" KyrBaseUnknown* CreateTIEKyrTorusManifoldKyrTorusManifoldOrx(void* implementation,
                                                                        void* passThrough);

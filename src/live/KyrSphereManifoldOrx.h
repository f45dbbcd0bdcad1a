#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// The live-body implementation of KyrSphereManifold. The class holds here its meta object, through
/// which the library binds KyrSphereManifold to it when it is loaded; its objects are made by the
/// live-body subsystem.
class KyrSphereManifoldOrx {
 public:
  /// The class's meta object, retrieved once: kind 1 over KyrGeometryOrx, extending nothing.
  static const KyrMetaClass* MetaObject();
};

/// Creation function of the binding of KyrSphereManifold to KyrSphereManifoldOrx: the tie that
/// presents the interface on the implementation object. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrSphereManifoldKyrSphereManifoldOrx(void* implementation,
                                                                          void* passThrough);

#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// The live-body implementation of KyrConeManifold. The class holds here its meta object, through
/// which the library binds KyrConeManifold to it when it is loaded; its objects are made by the
/// live-body subsystem.
class KyrConeManifoldOrx {
 public:
  /// The class's meta object, retrieved once: kind 1 over KyrGeometryOrx, extending nothing.
  static const KyrMetaClass* MetaObject();
};

/// Creation function of the binding of KyrConeManifold to KyrConeManifoldOrx: the tie that presents
/// the interface on the implementation object. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrConeManifoldKyrConeManifoldOrx(void* implementation,
                                                                      void* passThrough);

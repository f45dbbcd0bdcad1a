#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// The live-body implementation of KyrDatumManifold. The class holds here its meta object, through
/// which the library binds KyrDatumManifold to it when it is loaded; its objects are made by the
/// live-body subsystem.
class KyrDatumManifoldOrx {
 public:
  /// The class's meta object, retrieved once: kind 1 over KyrGeometryOrx, extending nothing.
  static const KyrMetaClass* MetaObject();
};

/// Creation function of the binding of KyrDatumManifold to KyrDatumManifoldOrx: the tie that
/// presents the interface on the implementation object. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrDatumManifoldKyrDatumManifoldOrx(void* implementation,
                                                                        void* passThrough);

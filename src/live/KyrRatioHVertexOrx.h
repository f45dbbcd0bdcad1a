#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// The live-body implementation of KyrRatioHVertex. The class holds here its meta object, through
/// which the library binds KyrRatioHVertex to it when it is loaded; its objects are made by the
/// live-body subsystem.
class KyrRatioHVertexOrx {
 public:
  /// The class's meta object, retrieved once: kind 1 over KyrGeometryOrx, extending nothing.
  static const KyrMetaClass* MetaObject();
};

/// Creation function of the binding of KyrRatioHVertex to KyrRatioHVertexOrx: the tie that presents
/// the interface on the implementation object. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrRatioHVertexKyrRatioHVertexOrx(void* implementation,
                                                                      void* passThrough);

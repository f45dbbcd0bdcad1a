#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// The live-body implementation of KyrBoneFillet. The class holds here its meta object, through
/// which the library binds KyrBoneFillet to it when it is loaded; its objects are made by the
/// live-body subsystem.
class KyrBoneFilletOrx {
 public:
  /// The class's meta object, retrieved once: kind 1 over KyrGeometryOrx, extending nothing.
  static const KyrMetaClass* MetaObject();
};

/// Creation function of the binding of KyrBoneFillet to KyrBoneFilletOrx: the tie that presents the
/// interface on the implementation object. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrBoneFilletKyrBoneFilletOrx(void* implementation,
                                                                  void* passThrough);

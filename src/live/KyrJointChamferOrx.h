#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// The live-body implementation of KyrJointChamfer. The class holds here its meta object, through
/// which the library binds KyrJointChamfer to it when it is loaded; its objects are made by the
/// live-body subsystem.
class KyrJointChamferOrx {
 public:
  /// The class's meta object, retrieved once: kind 1 over KyrGeometryOrx, extending nothing.
  static const KyrMetaClass* MetaObject();
};

/// Creation function of the binding of KyrJointChamfer to KyrJointChamferOrx: the tie that presents
/// the interface on the implementation object. Reports the operation as not built yet.
extern "C" KyrBaseUnknown* CreateTIEKyrJointChamferKyrJointChamferOrx(void* implementation,
                                                                      void* passThrough);

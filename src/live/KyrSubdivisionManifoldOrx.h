#pragma once

class KyrBaseUnknown;
class KyrMetaClass;

/// The live-body implementation of KyrSubdivisionManifold. The class holds here its meta object,
/// through which the library binds KyrSubdivisionManifold to it when it is loaded; its objects are
/// made by the live-body subsystem.
class KyrSubdivisionManifoldOrx {
 public:
  /// The class's meta object, retrieved once: kind 1 over KyrGeometryOrx, extending nothing.
  static const KyrMetaClass* MetaObject();
};

/// Creation function of the binding of KyrSubdivisionManifold to KyrSubdivisionManifoldOrx: the tie
/// that presents the interface on the implementation object. Reports the operation as not built
/// yet.
extern "C" KyrBaseUnknown* CreateTIEKyrSubdivisionManifoldKyrSubdivisionManifoldOrx(
    void* implementation, void* passThrough);

#pragma once

#include "KyrGeometricManifold.h"

class KyrOrxObject;

/// The live-body interface of a subdivision manifold: cell manifolds whose faces lie on the
/// surfaces of one subdivision mesh, with the mesh and the shell of the subdivision faces.
class KyrSubdivisionManifold : public KyrGeometricManifold {
 public:
  /// The interface's meta object (over KyrGeometricManifold).
  static const KyrMetaClass* MetaObject() {
    return KyrOrxPlatformMetaObject("KyrSubdivisionManifold");
  }

  /// Sets the representation to `manifolds`, the mesh and the shell (may be null). Throws the
  /// model error 0x20009 for an empty list or a null mesh.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, KyrOrxObject* mesh,
                    KyrOrxObject* shell) = 0;
  /// The subdivision mesh, or null.
  virtual KyrOrxObject* GetSubdivMesh() = 0;
};

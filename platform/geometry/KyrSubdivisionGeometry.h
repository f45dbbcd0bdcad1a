#pragma once

#include "KyrSurface.h"

class KyrOrxObject;

/// The queries of subdivision geometry that users of subdivision objects rely on: the control
/// mesh of a subdivision object and the subdivision surfaces its faces lie on both give the
/// subdivision object behind them. This platform makes none: the classes hold the queries, for
/// the geometry kernels that make such objects.

/// A mesh geometry that stands for a subdivision object (a mixin of the mesh's own class).
class KyrSubdivisionMeshGeometry {
 public:
  virtual ~KyrSubdivisionMeshGeometry() = default;
  /// The subdivision object behind the mesh; null when it has none.
  virtual KyrOrxObject* GetSubdivisionObject() const = 0;
};

/// A subdivision surface: a surface of one of the two subdivision kinds (type 0x6180004, or
/// 0x6190004 for the kernels' second kind, which a class answers through GetVolatileType).
class KyrSubdivisionSurface : public KyrSurface {
 public:
  /// The subdivision object the surface is a patch of; null when it has none.
  virtual KyrOrxObject* GetSubdivisionObject() const = 0;
  /// The type code 0x6180004.
  unsigned int GetVolatileType() const override { return 0x6180004; }

 protected:
  explicit KyrSubdivisionSurface(KyrOrxContainer* container) : KyrSurface(container) {}
};

/// The subdivision object behind `mesh`: that of a subdivision mesh geometry; null for a null
/// mesh or any other geometry.
inline KyrOrxObject* KyrGetSubdivisionObjectOfMesh(const KyrOrxObject* mesh) {
  const auto* geometry = dynamic_cast<const KyrSubdivisionMeshGeometry*>(mesh);
  return geometry ? geometry->GetSubdivisionObject() : nullptr;
}

/// The subdivision object of `surface` when it is of one of the two subdivision kinds; null
/// otherwise.
inline KyrOrxObject* KyrGetSubdivisionObjectOfSurface(KyrSurface* surface) {
  if (!surface || !(surface->IsATypeOf(0x6180004u) || surface->IsATypeOf(0x6190004u)))
    return nullptr;
  auto* subdivision = dynamic_cast<KyrSubdivisionSurface*>(surface);
  return subdivision ? subdivision->GetSubdivisionObject() : nullptr;
}

#pragma once

#include "KyrFilletSurface.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A cylinder of revolution (type 0x6051005) about the third direction Z of its axis system:
/// P(u, v) = O + R (cos u X + sin u Y) + v Z (see KyrElementarySurface). u is the angle, v the
/// height along the axis (a length).
///
/// Maximal limits: [0, 2 pi] x [-L, L], L the infinite length of the cylinder's tolerances. The
/// cylinder is closed in u and open in v.
/// Blank state: the cylinder of radius 1 about the z axis (origin (0, 0, 0), x, y, z).
class KyrCylinder : public KyrCylinderSurface {
 public:
  /// The cylinder of the orthonormal axis system (`origin`, `first`, `second`, `third`) and of
  /// radius `radius` (> 0) in `container`. The constructor trusts its arguments; the factory's
  /// CreateCylinder members check them and are the way to make a cylinder in a model.
  KyrCylinder(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& first,
              const KyrMathVector& second, const KyrMathVector& third, double radius);
  /// The cylinder of radius 1 about the z axis in `container`.
  explicit KyrCylinder(KyrOrxContainer* container);

  /// Meta object of this class ("KyrCylinder"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The radius.
  double GetRadius() const override { return radius_; }
  /// [0, 2 pi] x [-L, L].
  void GetLimits(KyrSurLimits& limits) const override;
  /// False: the cylinder is open along its axis.
  bool IsClosedV() const override;

  /// 0x6051005.
  unsigned int GetVolatileType() const override;
  /// The blank cylinder in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrCylinder); }

  // KyrCylinder_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 422.
  int GetType() const override;
  /// The rank of the record, 1.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the axis system and the radius, thirteen Doubles.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite,
  /// directions that are not orthonormal within 1e-9 or a radius that is not positive.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrCylinder_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same cylinder in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The cylinder of the image of the axis system (directions made unit again) and of the
  /// radius times the ratio k of the map, in the target factory, marked modified. The height is
  /// a length: the image reads (u, k v), the parameter map recorded in the manager
  /// (SetTransfoUV) when k is not 1. Null after a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the axis system and the radius as CloneAndMove3D makes them, and records the same
  /// parameter map. Raises the freeze error "CylinderMove3D" on a frozen cylinder.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  double radius_ = 1.0;
};

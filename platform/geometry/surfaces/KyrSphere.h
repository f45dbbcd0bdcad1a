#pragma once

#include "KyrElementarySurface.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A sphere (type 0x6052005) about the origin of its axis system, of radius R:
/// P(u, v) = O + R cos v (cos u X + sin u Y) + R sin v Z (see KyrElementarySurface). u is the
/// longitude about Z, v the latitude; the poles (v = -pi / 2 and pi / 2) are degenerate points.
///
/// Maximal limits: [0, 2 pi] x [-pi / 2, pi / 2]. The sphere is closed in u and open in v.
/// Blank state: the sphere of radius 1 about (0, 0, 0) with the axes x, y, z.
class KyrSphere : public KyrElementarySurface {
 public:
  /// The sphere of the orthonormal axis system (`origin`, `first`, `second`, `third`) and of
  /// radius `radius` (> 0) in `container`. The constructor trusts its arguments; the factory's
  /// CreateSphere members check them.
  KyrSphere(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& first,
            const KyrMathVector& second, const KyrMathVector& third, double radius);
  /// The blank sphere in `container`.
  explicit KyrSphere(KyrOrxContainer* container);

  /// Meta object of this class ("KyrSphere"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The radius.
  double GetRadius() const { return radius_; }
  /// The centre, the origin of the axis system.
  const KyrMathPoint& GetCentre() const { return GetOrigin(); }

  /// [0, 2 pi] x [-pi / 2, pi / 2].
  void GetLimits(KyrSurLimits& limits) const override;
  /// False: the meridians run from pole to pole.
  bool IsClosedV() const override;

  /// 0x6052005.
  unsigned int GetVolatileType() const override;
  /// The blank sphere in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrSphere); }

  // KyrSphere_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 424.
  int GetType() const override;
  /// The rank of the record, 1.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the axis system and the radius, thirteen Doubles.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite,
  /// directions that are not orthonormal within 1e-9 or a radius that is not positive.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrSphere_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same sphere in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The sphere of the image of the axis system (directions made unit again) and of the radius
  /// times the ratio of the map, in the target factory, marked modified; its parameters are
  /// angles, kept by the map. Null after a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the axis system and the radius as CloneAndMove3D makes them. Raises the freeze
  /// error "SphereMove3D" on a frozen sphere.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  /// (R cos v, R sin v) and its derivatives.
  void EvalProfile(double v, int order, double& radius, double& height) const override;
  /// The latitude of the point, in [-pi / 2, pi / 2] (0 at the centre).
  double ProjectOnProfile(double radius, double height) const override;
  /// The two angles of the meridian circle where its tangent is orthogonal to (radial, axial).
  int GetStationaryProfileParams(double radial, double axial, double params[2]) const override;

 private:
  double radius_ = 1.0;
};

#pragma once

#include "KyrElementarySurface.h"
#include "KyrListTypes.h"
#include "KyrMathConstants.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A cone of revolution (type 0x6053005) about the third direction Z of its axis system, of
/// radius R (>= 0) at the origin and of half angle a (in (0, pi / 2)), opening along Z:
/// P(u, v) = O + (R + v tan a) (cos u X + sin u Y) + v Z (see KyrElementarySurface). u is the
/// angle, v the height along the axis (a length); the apex lies at v = -R / tan a.
///
/// Maximal limits: [0, 2 pi] x [-R / tan a, L], L the infinite length of the cone's tolerances
/// (one nappe, from the apex). The cone is closed in u and open in v.
/// Blank state: the cone of radius 1 and half angle pi / 4 about the z axis.
class KyrCone : public KyrElementarySurface {
 public:
  /// The cone of the orthonormal axis system (`origin`, `first`, `second`, `third`), of radius
  /// `radius` at the origin and of half angle `halfAngle` in `container`. The constructor trusts
  /// its arguments; the factory's CreateCone members check them.
  KyrCone(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& first,
          const KyrMathVector& second, const KyrMathVector& third, double radius, double halfAngle);
  /// The blank cone in `container`.
  explicit KyrCone(KyrOrxContainer* container);

  /// Meta object of this class ("KyrCone"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The radius of the cone's circle through the origin.
  double GetRadius() const { return radius_; }
  /// The half angle at the apex, between a generatrix and the axis, in radians.
  double GetHalfAngle() const { return halfAngle_; }
  /// The cone angle the model's queries read, between a generatrix and the plane square to the
  /// axis: pi / 2 less the half angle, in radians (the analysers, the declarative cones and the
  /// draft and hole measures all take a cone's angle in this sense).
  double GetBaseAngle() const { return 0.5 * KyrPI - halfAngle_; }
  /// The apex: O - (R / tan a) Z.
  KyrMathPoint GetApex() const;
  /// The height of the apex along the axis, -R / tan a.
  double GetApexHeight() const;

  /// [0, 2 pi] x [-R / tan a, L].
  void GetLimits(KyrSurLimits& limits) const override;
  /// False: the cone is open along its axis.
  bool IsClosedV() const override;

  /// 0x6053005.
  unsigned int GetVolatileType() const override;
  /// The blank cone in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrCone); }

  // KyrCone_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 423.
  int GetType() const override;
  /// The rank of the record, 1.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the axis system, the radius and the half angle,
  /// fourteen Doubles.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite,
  /// directions that are not orthonormal within 1e-9, a negative radius or a half angle outside
  /// (0, pi / 2).
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrCone_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same cone in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The cone of the image of the axis system (directions made unit again), of the radius times
  /// the ratio k of the map and of the same half angle, in the target factory, marked modified.
  /// The height is a length: the image reads (u, k v), the parameter map recorded in the
  /// manager (SetTransfoUV) when k is not 1. Null after a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the axis system and the radius as CloneAndMove3D makes them, and records the same
  /// parameter map. Raises the freeze error "ConeMove3D" on a frozen cone.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  /// (R + v tan a, v), its derivative (tan a, 1), then null.
  void EvalProfile(double v, int order, double& radius, double& height) const override;
  /// The height of the orthogonal projection on the generating line, kept between the apex and
  /// the infinite length.
  double ProjectOnProfile(double radius, double height) const override;
  /// None: the profile is straight.
  int GetStationaryProfileParams(double radial, double axial, double params[2]) const override;

 private:
  double radius_ = 1.0;
  double halfAngle_ = 0.25 * KyrPI;
};

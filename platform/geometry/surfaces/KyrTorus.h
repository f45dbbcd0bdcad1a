#pragma once

#include "KyrFilletSurface.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A torus of revolution (type 0x6054005) about the third direction Z of its axis system, of
/// major radius R and minor radius r (0 < r < R: a ring that does not meet its axis):
/// P(u, v) = O + (R + r cos v) (cos u X + sin u Y) + r sin v Z (see KyrElementarySurface). u is
/// the angle about the axis, v the angle about the tube's centre, 0 on the side away from the
/// axis. The v range starts at a tube angle of the torus's own, v0 (0 unless given): the seam of
/// the tube lies there.
///
/// Maximal limits: [0, 2 pi] x [v0, v0 + 2 pi]; the torus is closed in u and in v.
/// Blank state: the torus of radii 2 and 1 about the z axis.
class KyrTorus : public KyrTorusSurface {
 public:
  /// The torus of the orthonormal axis system (`origin`, `first`, `second`, `third`) and of
  /// radii `majorRadius` and `minorRadius` in `container`, its v range starting at the tube
  /// angle `vStart`. The constructor trusts its arguments; the factory's CreateTorus members
  /// check them.
  KyrTorus(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& first,
           const KyrMathVector& second, const KyrMathVector& third, double majorRadius,
           double minorRadius, double vStart = 0.0);
  /// The blank torus in `container`.
  explicit KyrTorus(KyrOrxContainer* container);

  /// Meta object of this class ("KyrTorus"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The major radius.
  double GetMajorRadius() const override { return majorRadius_; }
  /// The minor radius.
  double GetMinorRadius() const override { return minorRadius_; }

  /// The tube angle where the v range starts.
  double GetVStart() const { return vStart_; }

  /// [0, 2 pi] x [v0, v0 + 2 pi].
  void GetLimits(KyrSurLimits& limits) const override;
  /// True: the tube closes on itself.
  bool IsClosedV() const override;

  /// 0x6054005.
  unsigned int GetVolatileType() const override;
  /// The blank torus in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrTorus); }

  // KyrTorus_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 425.
  int GetType() const override;
  /// The rank of the record, 1.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the axis system, the two radii and the start of the v
  /// range, fifteen Doubles.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite,
  /// directions that are not orthonormal within 1e-9, or radii that are not 0 < r < R.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrTorus_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same torus in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The torus of the image of the axis system (directions made unit again) and of the radii
  /// times the ratio of the map, in the target factory, marked modified; its parameters are
  /// angles, kept by the map. Null after a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the axis system and the radii as CloneAndMove3D makes them. Raises the freeze
  /// error "TorusMove3D" on a frozen torus.
  void Move3D(KyrTransfoManager& manager) override;

 protected:
  /// The angle about the tube's centre, in [v0, v0 + 2 pi).
  double ProjectOnProfile(double radius, double height) const override;

 private:
  double majorRadius_ = 2.0;
  double minorRadius_ = 1.0;
  double vStart_ = 0.0;
};

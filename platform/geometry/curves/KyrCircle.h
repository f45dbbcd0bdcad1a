#pragma once

#include "KyrCurve.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrMathPlane;
class KyrOrxStream;
class KyrTransfoManager;

/// A circle of space (type 0x3310004) in the plane through its centre with the unit normal
/// `normal`: P(t) = centre + radius (cos t first + sin t second), where first and second are
/// orthonormal and first x second is the normal. The parameter is the angle in radians, so the
/// circle turns counterclockwise about its normal and one unit of parameter covers `radius` of
/// length.
///
/// Maximal limits: [0, 2 pi] (the circle is closed: both ends are the point at angle 0).
/// Blank state: the unit circle about the z axis (centre (0, 0, 0), first x, second y).
class KyrCircle : public KyrCurve {
 public:
  /// The circle about `centre` with the orthonormal directions `first` and `second` and the
  /// radius `radius` (> 0) in `container`. The constructor trusts its arguments; the factory's
  /// CreateCircle members check them and are the way to make a circle in a model.
  KyrCircle(KyrOrxContainer* container, const KyrMathPoint& centre, const KyrMathVector& first,
            const KyrMathVector& second, double radius);
  /// The unit circle about the z axis in `container`.
  explicit KyrCircle(KyrOrxContainer* container);

  /// Meta object of this class ("KyrCircle"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The centre.
  const KyrMathPoint& GetCentre() const { return centre_; }
  /// The unit direction of the point at angle 0 from the centre.
  const KyrMathVector& GetFirstDirection() const { return first_; }
  /// The unit direction of the point at angle pi / 2 from the centre.
  const KyrMathVector& GetSecondDirection() const { return second_; }
  /// The unit normal, first x second.
  const KyrMathVector& GetNormal() const { return normal_; }
  /// The radius.
  double GetRadius() const { return radius_; }
  /// Gives the plane of the circle (centre and normal) in `plane`.
  void GetMathPlane(KyrMathPlane& plane) const;

  /// centre + radius (cos t first + sin t second).
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  /// radius (-sin t first + cos t second).
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// -radius (cos t first + sin t second).
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// radius (sin t first - cos t second) (KyrCurve_ThirdDerivative.cpp).
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// [0, 2 pi].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The exact box of the arc between the two limits: its two ends and each point of the arc
  /// where a coordinate is extreme; always true.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;
  /// The angle in [0, 2 pi) of the point of the circle closest to `point`: the angle of its
  /// projection on the circle's plane about the centre (0 for a point on the axis).
  KyrCrvParam InvertPoint(const KyrMathPoint& point) const;

  /// 0x3310004.
  unsigned int GetVolatileType() const override;
  /// The unit circle about the z axis in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrCircle); }

  // KyrCircle_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 414.
  int GetType() const override;
  /// The rank of the record, 2: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the centre, the two directions and the radius, ten
  /// Doubles (the normal is made again).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite, a
  /// radius that is not positive, or directions that are not orthonormal within 1e-9.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrCircle_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same circle in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The circle about the image of the centre along the images of the two directions, made unit,
  /// with the radius times the ratio of the map, in the target factory, marked modified: it
  /// keeps the parameter (a mirror turns the normal over with the images of the directions).
  /// Null after a null report without target factory. (The managers take similarities only,
  /// which map a circle onto a circle.)
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the centre, the directions and the radius as CloneAndMove3D makes them. Raises the
  /// freeze error "CircleMove3D" on a frozen circle.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrMathPoint centre_;
  KyrMathVector first_{1.0, 0.0, 0.0};
  KyrMathVector second_{0.0, 1.0, 0.0};
  KyrMathVector normal_{0.0, 0.0, 1.0};
  double radius_ = 1.0;
};

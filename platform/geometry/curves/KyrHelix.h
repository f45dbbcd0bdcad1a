#pragma once

#include "KyrCurve.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxStream;
class KyrTransfoManager;

/// A circular helix of space (type 0x3800003) about the axis through `origin` along the unit
/// `axis` = first x second:
///   P(t) = origin + radius (cos t first + sin t second) + (pitch t / 2 pi) axis,
/// where first and second are orthonormal. The parameter is the angle turned in radians: one
/// turn is 2 pi of parameter (so half a turn is pi, as the helix split counts), over which the
/// point rises by `pitch` along the axis (a negative pitch winds the other way).
///
/// Maximal limits: [0, 2 pi turns] (turns > 0).
/// Blank state: the unit helix about the z axis, of pitch 1 and one turn.
class KyrHelix : public KyrCurve {
 public:
  /// The helix of the given frame (`first`, `second` orthonormal), radius (> 0), pitch (not 0)
  /// and turns (> 0) in `container`. The constructor trusts its arguments; Create checks them.
  KyrHelix(KyrOrxContainer* container, const KyrMathPoint& origin, const KyrMathVector& first,
           const KyrMathVector& second, double radius, double pitch, double turns);
  /// The blank helix in `container`.
  explicit KyrHelix(KyrOrxContainer* container);

  /// The helix in `factory` about the axis through `origin` along `axis` (made unit), whose
  /// point at parameter 0 lies from the axis along `start` (made orthogonal to the axis and
  /// unit: the first direction; the second is axis x first), of radius `radius`, rising by
  /// `pitch` a turn over `turns` turns. Null when the factory is null, the axis is null, `start`
  /// runs along the axis (its part square to it not above 1e-12 of its length), the radius is
  /// not above the factory's resolution, the pitch is 0, the turns are not positive, or a value
  /// is not finite.
  static KyrHelix* Create(KyrGeoFactory* factory, const KyrMathPoint& origin,
                          const KyrMathVector& axis, const KyrMathVector& start, double radius,
                          double pitch, double turns);

  /// Meta object of this class ("KyrHelix"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The point of the axis at parameter 0.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The unit direction from the axis of the point at parameter 0.
  const KyrMathVector& GetFirstDirection() const { return first_; }
  /// The unit direction from the axis of the point at parameter pi / 2 (less its rise).
  const KyrMathVector& GetSecondDirection() const { return second_; }
  /// The unit axis, first x second.
  const KyrMathVector& GetAxis() const { return axis_; }
  /// The radius.
  double GetRadius() const { return radius_; }
  /// The rise along the axis over one turn.
  double GetPitch() const { return pitch_; }
  /// The number of turns of the maximal limits.
  double GetTurns() const { return turns_; }

  /// origin + radius (cos t first + sin t second) + (pitch t / 2 pi) axis.
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  /// radius (-sin t first + cos t second) + (pitch / 2 pi) axis.
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// -radius (cos t first + sin t second).
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// radius (sin t first - cos t second).
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// [0, 2 pi turns].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The exact box of the stretch between the two limits: its two ends and each point of it
  /// where a coordinate is extreme (where r (b cos t - a sin t) + k = 0 along that coordinate,
  /// a and b the coordinates of the two directions, k the rise's); always true.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;
  /// The parameter within the maximal limits of the point of the helix closest to `point`:
  /// among the parameters inside the limits at the point's angle about the axis (whole turns
  /// apart) next to the one at its height, and the two ends, each refined by Newton's steps on
  /// (P(t) - point).P'(t) = 0 kept inside the limits, the nearest.
  KyrCrvParam InvertPoint(const KyrMathPoint& point) const;

  /// 0x3800003.
  unsigned int GetVolatileType() const override;
  /// The blank helix in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrHelix); }

  // KyrHelix_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 432.
  int GetType() const override;
  /// The rank of the record, 2: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the origin, the two directions, the radius, the
  /// pitch and the turns, twelve Doubles (the axis is made again).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite, a
  /// radius or turns that are not positive, a pitch of 0, or directions that are not
  /// orthonormal within 1e-9.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrHelix_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same helix in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The helix about the image of the origin along the images of the two directions, made unit,
  /// with the radius and the pitch times the ratio of the map (the pitch turned over by a
  /// mirror, which turns the new axis against the image of the old one), in the target factory,
  /// marked modified: it keeps the parameter. Null after a null report without target factory.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the frame, the radius and the pitch as CloneAndMove3D makes them. Raises the
  /// freeze error "HelixMove3D" on a frozen helix.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  // The parameter of the point nearest `point` from the start `t`, by Newton's steps kept
  // within [0, high].
  double Refine(const KyrMathPoint& point, double t, double high) const;

  KyrMathPoint origin_;
  KyrMathVector first_{1.0, 0.0, 0.0};
  KyrMathVector second_{0.0, 1.0, 0.0};
  KyrMathVector axis_{0.0, 0.0, 1.0};
  double radius_ = 1.0;
  double pitch_ = 1.0;
  double turns_ = 1.0;
};

#pragma once

#include "KyrCurve.h"
#include "KyrListTypes.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrMathPlane;
class KyrOrxStream;
class KyrTransfoManager;

/// An ellipse of space (type 0x3320004) in the plane through its centre with the unit normal
/// first x second: P(t) = centre + major cos t first + minor sin t second, where first (along
/// the major axis) and second are orthonormal and major >= minor > 0. The parameter is the
/// eccentric angle in radians: the ellipse turns counterclockwise about its normal, and its
/// points at 0, pi / 2, pi, 3 pi / 2 are the ends of its axes.
///
/// Maximal limits: [0, 2 pi] (the ellipse is closed: both ends are the point at angle 0).
/// Blank state: the ellipse of radii 2 and 1 about the z axis (centre (0, 0, 0), first x,
/// second y).
class KyrEllipse : public KyrCurve {
 public:
  /// The ellipse about `centre` with the orthonormal directions `first` (the major axis) and
  /// `second` and the radii `major` >= `minor` > 0 in `container`. The constructor trusts its
  /// arguments; the factory's CreateEllipse members check them and are the way to make an
  /// ellipse in a model.
  KyrEllipse(KyrOrxContainer* container, const KyrMathPoint& centre, const KyrMathVector& first,
             const KyrMathVector& second, double major, double minor);
  /// The blank ellipse in `container`.
  explicit KyrEllipse(KyrOrxContainer* container);

  /// Meta object of this class ("KyrEllipse"); GetMetaObject answers it.
  static const KyrMetaClass* MetaObject();
  const KyrMetaClass* GetMetaObject() const override;

  /// The centre.
  const KyrMathPoint& GetCentre() const { return centre_; }
  /// The unit direction of the major axis: of the point at angle 0 from the centre.
  const KyrMathVector& GetFirstDirection() const { return first_; }
  /// The unit direction of the minor axis: of the point at angle pi / 2 from the centre.
  const KyrMathVector& GetSecondDirection() const { return second_; }
  /// The unit normal, first x second.
  const KyrMathVector& GetNormal() const { return normal_; }
  /// The major radius (half the major axis).
  double GetMajorRadius() const { return major_; }
  /// The minor radius (half the minor axis).
  double GetMinorRadius() const { return minor_; }
  /// Gives the plane of the ellipse (centre and normal) in `plane`.
  void GetMathPlane(KyrMathPlane& plane) const;

  /// centre + major cos t first + minor sin t second.
  KyrMathPoint EvalPoint(const KyrCrvParam& param) const override;
  /// -major sin t first + minor cos t second.
  KyrMathVector EvalFirstDerivative(const KyrCrvParam& param) const override;
  /// -(major cos t first + minor sin t second).
  KyrMathVector EvalSecondDerivative(const KyrCrvParam& param) const override;
  /// major sin t first - minor cos t second.
  KyrMathVector EvalThirdDerivative(const KyrCrvParam& param) const override;
  /// [0, 2 pi].
  void GetLimits(KyrCrvLimits& limits) const override;
  /// The exact box of the arc between the two limits: its two ends and each point of the arc
  /// where a coordinate is extreme; always true.
  bool GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const override;
  /// The angle in [0, 2 pi) of the point of the ellipse closest to `point` (the foot of its
  /// projection on the ellipse's plane). Of several closest points (a point on the major axis
  /// between the centres of curvature of its ends, the centre) the one on the side of the
  /// second direction, and the end of the major axis on the side of the point, are answered.
  KyrCrvParam InvertPoint(const KyrMathPoint& point) const;

  /// 0x3320004.
  unsigned int GetVolatileType() const override;
  /// The blank ellipse in `container`.
  KyrOrxObject* NewSameType(KyrOrxContainer* container) const override;
  /// Size of the object itself in bytes.
  int GetStaticMemoryBytes() const override { return sizeof(KyrEllipse); }

  // KyrEllipse_Stream.cpp: the record (its layout, type and rank: KyrGeometryStream.h).
  /// The record type, 418.
  int GetType() const override;
  /// The rank of the record, 2: above the objects it refers to.
  int GetStreamPreferedRank() const override;
  /// Writes the record: no linked object; the centre, the two directions and the two radii,
  /// eleven Doubles (the normal is made again).
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into this object, replacing what it held; a refused record leaves it
  /// unchanged. Throws KyrOrxStreamError kCountOutOfRange for a value that is not finite, a
  /// radius that is not positive, a major radius below the minor one, or directions that are
  /// not orthonormal within 1e-9.
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

  // KyrEllipse_Clone.cpp: copies and moves through the managers (see KyrCloneManager).
  /// The same ellipse in the target factory; null after a null report without target factory.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The ellipse about the image of the centre along the images of the two directions, made
  /// unit, with the radii times the ratio of the map, in the target factory, marked modified: it
  /// keeps the parameter (a mirror turns the normal over with the images of the directions).
  /// Null after a null report without target factory. (The managers take similarities only,
  /// which map an ellipse onto an ellipse of the same shape.)
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;
  /// Replaces the centre, the directions and the radii as CloneAndMove3D makes them. Raises the
  /// freeze error "EllipseMove3D" on a frozen ellipse.
  void Move3D(KyrTransfoManager& manager) override;

 private:
  KyrMathPoint centre_;
  KyrMathVector first_{1.0, 0.0, 0.0};
  KyrMathVector second_{0.0, 1.0, 0.0};
  KyrMathVector normal_{0.0, 0.0, 1.0};
  double major_ = 2.0;
  double minor_ = 1.0;
};

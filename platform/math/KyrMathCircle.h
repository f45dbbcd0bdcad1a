#pragma once

#include "KyrMathDirection.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"

/// A circle of space given by its centre, two orthonormal directions and its radius,
/// parametrised by the angle in radians: P(a) = centre + radius (cos a first + sin a second).
/// The normal is first x second, so the angle turns counterclockwise about it. Plain value type;
/// the default is the unit circle about the z axis.
class KyrMathCircle {
 public:
  /// The unit circle about the z axis (first x, second y).
  KyrMathCircle() = default;
  /// The circle about `centre` with the directions `first` and `second` (the caller gives them
  /// orthonormal) and the radius `radius`.
  KyrMathCircle(const KyrMathPoint& centre, const KyrMathDirection& first,
                const KyrMathDirection& second, double radius)
      : centre_(centre), first_(first), second_(second), radius_(radius) {}

  /// The centre.
  const KyrMathPoint& GetCentre() const { return centre_; }
  /// The direction of the point at angle 0 from the centre.
  const KyrMathDirection& GetFirstDirection() const { return first_; }
  /// The direction of the point at angle pi / 2 from the centre.
  const KyrMathDirection& GetSecondDirection() const { return second_; }
  /// The radius.
  double GetRadius() const { return radius_; }
  /// The unit normal, first x second.
  KyrMathDirection GetNormal() const { return KyrMathDirection(first_.Cross(second_.GetVector())); }
  /// The plane of the circle: through the centre, with the normal.
  KyrMathPlane GetPlane() const { return KyrMathPlane(centre_, GetNormal()); }
  /// The point at the angle `angle` (radians).
  KyrMathPoint EvalPoint(double angle) const;

 private:
  KyrMathPoint centre_;
  KyrMathDirection first_{1.0, 0.0, 0.0};
  KyrMathDirection second_{0.0, 1.0, 0.0};
  double radius_ = 1.0;
};

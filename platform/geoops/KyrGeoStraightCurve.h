#pragma once

#include "KyrMathPoint.h"
#include "KyrMathVector.h"

class KyrCurve;

/// The straight carrier of a curve for the geometric operators: the point of the curve at the
/// parameter t is origin + t vector. Lines, p-lines on planes, p-lines along a meridian of a
/// cylinder or of a cone (start and end at one angle) and edge curves whose reference curve (at
/// any depth, through the linear maps of the edge curves) is one of these have one.
class KyrGeoStraightCurve {
 public:
  /// Gives the carrier of `curve` in `carrier` and answers true when the curve is straight and
  /// affine in its parameter (see the class comment) with a vector that is not null; answers
  /// false, `carrier` unchanged, otherwise (null curve, circle, blank edge curve, p-line on
  /// another surface than a plane that is not a cylinder's or a cone's meridian).
  static bool Of(const KyrCurve* curve, KyrGeoStraightCurve& carrier);

  /// The carrier at the origin of space with a null vector (to be filled by Of).
  KyrGeoStraightCurve() = default;
  /// The carrier through `origin` (parameter 0) along `vector` (one unit of parameter; the
  /// callers give a vector that is not null).
  KyrGeoStraightCurve(const KyrMathPoint& origin, const KyrMathVector& vector)
      : origin_(origin), vector_(vector) {}

  /// The point at parameter 0.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The vector covered by one unit of parameter (the first derivative).
  const KyrMathVector& GetVector() const { return vector_; }
  /// The point at parameter `t`.
  KyrMathPoint PointAt(double t) const { return origin_ + vector_ * t; }
  /// The parameter of the foot of `point` on the carrier.
  double ParamOf(const KyrMathPoint& point) const;
  /// The distance of `point` to the carrier (the whole line).
  double DistanceTo(const KyrMathPoint& point) const;

 private:
  KyrMathPoint origin_;
  KyrMathVector vector_;
};

#pragma once

#include <vector>

#include "KyrGeoStraightCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrElementarySurface;
class KyrMathPoint;

/// How a straight carrier, between two of its parameters, meets a cone, a sphere or a torus,
/// judged at a resolution (a length), for the curve/surface operators (the rays of the point
/// classification among them). The meeting points are the real roots of a polynomial in the
/// carrier's parameter t: with P(t) the point, rho its distance to the axis and h its height
/// along it (from the surface's origin),
///   sphere  |P - O|^2 - R^2                               (degree 2),
///   cone    rho^2 - (r0 + h tan(alpha))^2, on the nappe where r0 + h tan(alpha) >= 0 (degree 2),
///   torus   (|P - O|^2 + R^2 - r^2)^2 - 4 R^2 rho^2        (degree 4),
/// found between the limits widened by the resolution: each real root is isolated between the
/// stationary points of the polynomial (found the same way, degree by degree) and bisected.
/// Roots whose points are not farther apart than the resolution, and a stationary point where
/// the carrier passes within the resolution of the surface (its distance to the surface measured
/// in the profile's half plane), make one tangent point; every other root is a transversal
/// crossing. A carrier that lies within the resolution of a cone at its ends and middle lies on
/// the cone's line through the apex at GetAngle (kOnSurface).
class KyrGeoLineRevolution {
 public:
  enum class Kind { kApart, kPoints, kOnSurface };
  /// A meeting point: the parameter on the carrier and whether the carrier touches there.
  struct Root {
    double param;
    bool tangent;
  };

  /// The meeting of `carrier` between `low` and `high` (low <= high) with `surface` (a cone, a
  /// sphere or a torus).
  KyrGeoLineRevolution(const KyrGeoStraightCurve& carrier, double low, double high,
                       const KyrElementarySurface& surface, double resolution);

  Kind GetKind() const { return kind_; }
  /// The meeting points by increasing parameter (kPoints).
  const std::vector<Root>& GetRoots() const { return roots_; }
  /// The angle of the cone's line the carrier lies on, in [0, 2 pi) (kOnSurface).
  double GetAngle() const { return angle_; }

  /// The distance of `point` to `surface` (a cone, a sphere or a torus), in the profile's half
  /// plane through the point.
  static double DistanceTo(const KyrElementarySurface& surface, const KyrMathPoint& point);
  /// The surface's parameter of `point` (a point of it), its angles taken in the turns of
  /// `limits` that hold them when they do (within `slack`, a length).
  static KyrSurParam ParamWithin(const KyrElementarySurface& surface, const KyrMathPoint& point,
                                 const KyrSurLimits& limits, double slack);
  /// Whether the point of `surface` at `param` lies within `limits` widened by `slack` (a length,
  /// made an angle by the radii there).
  static bool IsWithin(const KyrElementarySurface& surface, const KyrSurParam& param,
                       const KyrSurLimits& limits, double slack);

 private:
  Kind kind_ = Kind::kApart;
  std::vector<Root> roots_;
  double angle_ = 0.0;
};

#pragma once

#include "KyrMathDirection.h"
#include "KyrMathPoint.h"

/// A plane of space given by a point and a unit normal: the points P with (P - origin).normal = 0.
/// Plain value type; the default is the plane z = 0 with the normal +z.
class KyrMathPlane {
 public:
  /// The plane z = 0, normal (0, 0, 1).
  KyrMathPlane() = default;
  /// The plane through `origin` with the normal `normal` (a null direction gives a degenerate
  /// plane whose signed distance is 0 everywhere).
  KyrMathPlane(const KyrMathPoint& origin, const KyrMathDirection& normal)
      : origin_(origin), normal_(normal) {}

  /// A point of the plane.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The unit normal.
  const KyrMathDirection& GetNormal() const { return normal_; }
  /// Replaces the point and the normal.
  void Set(const KyrMathPoint& origin, const KyrMathDirection& normal) {
    origin_ = origin;
    normal_ = normal;
  }

  /// The signed distance from the plane to `point`, positive on the side of the normal.
  double SignedDistanceTo(const KyrMathPoint& point) const { return normal_.Dot(point - origin_); }
  /// The orthogonal projection of `point` on the plane.
  KyrMathPoint Project(const KyrMathPoint& point) const {
    return point - normal_ * SignedDistanceTo(point);
  }

 private:
  KyrMathPoint origin_;
  KyrMathDirection normal_{0.0, 0.0, 1.0};
};

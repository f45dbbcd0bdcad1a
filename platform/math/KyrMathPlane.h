#pragma once

#include "KyrMathDirection.h"
#include "KyrMathPoint.h"

class KyrOrxOutput;

/// A plane of space given by a point and a unit normal: the points P with (P - origin).normal = 0.
/// Plain value type; the default is the plane z = 0 with the normal +z.
class KyrMathPlane {
 public:
  /// The plane z = 0, normal (0, 0, 1).
  KyrMathPlane() = default;
  /// The plane through `origin` with the normal `normal` (a null direction gives a degenerate
  /// plane whose signed distance is 0 everywhere).
  KyrMathPlane(const KyrMathPoint& origin, const KyrMathDirection& normal)
      : origin_(origin), normal_(normal) {
    SetDirectionsFromNormal();
  }
  /// The plane through `origin` spanned by `first` and `second` (made orthonormal: the second
  /// is the part of `second` across `first`); the normal is first x second. Parallel or null
  /// directions give a degenerate plane.
  KyrMathPlane(const KyrMathPoint& origin, const KyrMathVector& first,
               const KyrMathVector& second);

  /// A point of the plane.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The unit normal.
  const KyrMathDirection& GetNormal() const { return normal_; }
  /// Replaces the point and the normal.
  void Set(const KyrMathPoint& origin, const KyrMathDirection& normal) {
    origin_ = origin;
    normal_ = normal;
    SetDirectionsFromNormal();
  }
  /// The unit direction of the first coordinate in the plane.
  const KyrMathDirection& GetFirstDirection() const { return first_; }
  /// The unit direction of the second coordinate in the plane.
  const KyrMathDirection& GetSecondDirection() const { return second_; }
  /// The unsigned distance from the plane to `point`.
  double DistanceTo(const KyrMathPoint& point) const;
  /// The coordinates of the projection of `point` along the two directions from the origin.
  void Project(const KyrMathPoint& point, double& u, double& v) const;
  /// origin + u first + v second.
  KyrMathPoint EvalPoint(double u, double v) const;

  /// The signed distance from the plane to `point`, positive on the side of the normal.
  double SignedDistanceTo(const KyrMathPoint& point) const { return normal_.Dot(point - origin_); }
  /// The orthogonal projection of `point` on the plane.
  KyrMathPoint Project(const KyrMathPoint& point) const {
    return point - normal_ * SignedDistanceTo(point);
  }

  /// Writes the plane to `out`, or to the standard output (KyrOrxOutput::GetOut) when it is null,
  /// as four lines: "Origin : x y z", "U : x y z", "V : x y z" (the two directions in the plane)
  /// and "Normal : x y z", the coordinates as the output writes doubles.
  void Dump(KyrOrxOutput* out = nullptr) const;

 private:
  // Two orthonormal directions across the normal, chosen from the normal alone: the first is
  // the normal crossed with the axis the normal is least along.
  void SetDirectionsFromNormal();

  KyrMathPoint origin_;
  KyrMathDirection normal_{0.0, 0.0, 1.0};
  KyrMathDirection first_{1.0, 0.0, 0.0};
  KyrMathDirection second_{0.0, 1.0, 0.0};
};

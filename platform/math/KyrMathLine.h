#pragma once

#include "KyrMathDirection.h"
#include "KyrMathPoint.h"

/// A line of space given by a point and a unit direction, parametrised by length:
/// P(s) = origin + s direction. Plain value type; the default is the x axis.
class KyrMathLine {
 public:
  /// The x axis.
  KyrMathLine() = default;
  /// The line through `origin` along `direction`.
  KyrMathLine(const KyrMathPoint& origin, const KyrMathDirection& direction)
      : origin_(origin), direction_(direction) {}

  /// The point at length 0.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The unit direction.
  const KyrMathDirection& GetDirection() const { return direction_; }
  /// Replaces the point at length 0; the direction stays.
  void SetOrigin(const KyrMathPoint& origin) { origin_ = origin; }
  /// Replaces the unit direction; the origin stays.
  void SetDirection(const KyrMathDirection& direction) { direction_ = direction; }
  /// Replaces the point and the direction.
  void Set(const KyrMathPoint& origin, const KyrMathDirection& direction) {
    origin_ = origin;
    direction_ = direction;
  }

  /// The point at the signed length `s` from the origin.
  KyrMathPoint EvalPoint(double s) const { return origin_ + direction_ * s; }
  /// The signed length from the origin to the projection of `point`.
  double Project(const KyrMathPoint& point) const { return direction_.Dot(point - origin_); }
  /// The distance from the line to `point`.
  double DistanceTo(const KyrMathPoint& point) const;
  /// The smallest distance to `other`, with the lengths of the two closest points on this line
  /// and on `other`; `diagnostic` is 1 when the lines are parallel (the closest points are then
  /// the projections of the other's origin), 2 when they are the same line (parallel at
  /// distance 0), 0 otherwise.
  double DistanceTo(const KyrMathLine& other, double& thisLength, double& otherLength,
                    int& diagnostic) const;

 private:
  KyrMathPoint origin_;
  KyrMathDirection direction_{1.0, 0.0, 0.0};
};

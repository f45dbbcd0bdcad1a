#pragma once

#include <cmath>

#include "KyrMathPoint2D.h"
#include "KyrMathVector2D.h"

/// A straight segment of a plane from a start point to an end point. The default is the
/// segment from (0, 0) to (1, 0).
class KyrMathLine2D {
 public:
  KyrMathLine2D() = default;
  KyrMathLine2D(const KyrMathPoint2D& start, const KyrMathPoint2D& end)
      : start_(start), end_(end) {}

  const KyrMathPoint2D& GetStart() const { return start_; }
  const KyrMathPoint2D& GetEnd() const { return end_; }
  void Set(const KyrMathPoint2D& start, const KyrMathPoint2D& end) {
    start_ = start;
    end_ = end;
  }
  /// The distance from the infinite line through the two points to `point` (the distance to
  /// the start when the two points coincide).
  double DistanceTo(const KyrMathPoint2D& point) const {
    const KyrMathVector2D d(end_.GetU() - start_.GetU(), end_.GetV() - start_.GetV());
    const KyrMathVector2D w(point.GetU() - start_.GetU(), point.GetV() - start_.GetV());
    const double n = d.Norm();
    return n > 0.0 ? std::fabs(d.Cross(w)) / n : w.Norm();
  }

 private:
  KyrMathPoint2D start_;
  KyrMathPoint2D end_{1.0, 0.0};
};

/*
 * Measures distances from a line to points and lines, relying on its unit direction.
 */
#include "KyrMathLine.h"

#include <cmath>

#include "KyrMathVector.h"

double KyrMathLine::DistanceTo(const KyrMathPoint& point) const {
  const KyrMathVector d = point - origin_;
  // With a unit direction, the cross product's length is the perpendicular distance.
  return direction_.Cross(d).Norm();
}

double KyrMathLine::DistanceTo(const KyrMathLine& other, double& thisLength, double& otherLength,
                               int& diagnostic) const {
  const KyrMathVector& a = direction_.GetVector();
  const KyrMathVector& b = other.direction_.GetVector();
  const KyrMathVector w = origin_ - other.origin_;
  const double ab = a.Dot(b);
  const double denominator = 1.0 - ab * ab;
  if (a.Cross(b).Norm() <= 1.0e-12) {
    // Parallel lines: the other's origin against this line.
    thisLength = Project(other.origin_);
    otherLength = 0.0;
    const double distance = DistanceTo(other.origin_);
    diagnostic = distance == 0.0 ? 2 : 1;
    return distance;
  }
  const double aw = a.Dot(w), bw = b.Dot(w);
  // For the x axis and a line through (2, 5, 3) along y, ab = 0, aw = -2 and bw = -5: lengths 2
  // and -5, distance 3.
  thisLength = (ab * bw - aw) / denominator;
  otherLength = (bw - ab * aw) / denominator;
  diagnostic = 0;
  return (EvalPoint(thisLength) - other.EvalPoint(otherLength)).Norm();
}

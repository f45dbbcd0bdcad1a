#pragma once

// Small B-spline curves of space for the explicit checks' tests, each running from `a` to `b`
// over the parameters [0, 1] (so that an edge curve of a line from `a` to `b` takes them as a
// member without a map).

#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSplineData.h"

/// The B-spline of `degree` on `knots` through the poles `a + (b - a) * t + side * h` for the
/// pairs (t, h) of `poles`.
inline KyrBSplineCurve* KyrTestSpline(KyrGeoFactory& factory, const KyrMathPoint& a,
                                      const KyrMathPoint& b, const KyrMathVector& side,
                                      int degree, std::vector<double> knots,
                                      const std::vector<std::pair<double, double>>& poles) {
  std::vector<double> coordinates;
  for (auto [t, h] : poles) {
    const KyrMathPoint p = a + (b - a) * t + side * h;
    coordinates.insert(coordinates.end(), {p.GetX(), p.GetY(), p.GetZ()});
  }
  return factory.CreateBSplineCurve(KyrSplineData(3, degree, std::move(knots),
                                                  std::move(coordinates), {}));
}

/// A straight cubic of one arc from `a` to `b`: a line written with too high a degree.
inline KyrBSplineCurve* KyrTestStraightCubic(KyrGeoFactory& factory, const KyrMathPoint& a,
                                             const KyrMathPoint& b) {
  return KyrTestSpline(factory, a, b, KyrMathVector(0, 0, 1), 3, {0, 0, 0, 0, 1, 1, 1, 1},
                       {{0, 0}, {1.0 / 3, 0}, {2.0 / 3, 0}, {1, 0}});
}

/// A quadratic of four arcs from `a` to `b`: straight on [0, 0.25], broken there (a gap of 0.2
/// of the chord along it), straight on [0.25, 0.5], then bent towards `side` and back on
/// [0.5, 1] with its tangent going on at 0.5 (a curvature that jumps from 0).
inline KyrBSplineCurve* KyrTestBrokenQuadratic(KyrGeoFactory& factory, const KyrMathPoint& a,
                                               const KyrMathPoint& b, const KyrMathVector& side) {
  return KyrTestSpline(factory, a, b, side, 2, {0, 0, 0, 0.25, 0.25, 0.25, 0.5, 0.75, 1, 1, 1},
                       {{0, 0}, {0.1, 0}, {0.2, 0}, {0.4, 0}, {0.5, 0}, {0.7, 0}, {0.85, 0.1},
                        {1, 0}});
}

/// A cubic from `a` to `b` that waves about the chord towards `side` and back: its control
/// polygon goes up, down, up and down (four equal arcs, inflections inside them).
inline KyrBSplineCurve* KyrTestWavyCubic(KyrGeoFactory& factory, const KyrMathPoint& a,
                                         const KyrMathPoint& b, const KyrMathVector& side) {
  return KyrTestSpline(factory, a, b, side, 3, {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1},
                       {{0, 0}, {0.1, 0.2}, {0.3, -0.2}, {0.5, 0.2}, {0.7, -0.2}, {0.9, 0.2},
                        {1, 0}});
}

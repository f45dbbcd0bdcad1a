#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "KyrMapX.h"

/// A bound on one coordinate of a point running along a circle or an ellipse by its angle t:
/// the coordinate p + a cos t + b sin t must lie within [low, high].
struct KyrGeoCircleBound {
  double p, a, b, low, high;
  /// The coordinate at the angle `t`.
  double At(double t) const;
  /// Whether the coordinate at `t` lies within the bound.
  bool Holds(double t) const;
};

/// The stretches of angles of [`from`, `to`] (from <= to) where every bound of `bounds` holds,
/// by increasing angle: the interval is cut where a coordinate reaches one of its bounds, a
/// piece is kept where its middle holds every bound, and kept pieces that follow each other are
/// joined. Stretches of any length are given (the callers drop those too short for them).
///
/// With a positive `slack`, a gap between two stretches along which every coordinate stays
/// within `slack` of its bounds is no gap: the stretches on its two sides are one. When
/// [`from`, `to`] is a whole turn, the gap from the last stretch to the first across its ends
/// is one gap too: joined, the first starts at `from` and the last ends at `to`. A stretch
/// still ends where it leaves the bounds beyond `slack`, at the angle where it reaches the
/// exact bound, and a lone stretch (a touch) is not lengthened.
std::vector<std::pair<double, double>> KyrGeoCircleArcs(
    const std::vector<KyrGeoCircleBound>& bounds, double from, double to, double slack = 0.0);

/// Turns the axes of the circle or ellipse c + first cos t + second sin t so that it is read
/// from the angle `from`: with the new axes the point at s is the old point at t = from + s. An
/// arc over [`from`, `to`] is then read over [0, to - from], within the one turn from 0 that
/// the p-circles and p-conics run over, wherever the arc lies.
template <class Vector>
void KyrGeoAxesFrom(double from, Vector& first, Vector& second) {
  const double c = std::cos(from), s = std::sin(from);
  const Vector turnedFirst = first * c + second * s;
  const Vector turnedSecond = second * c - first * s;
  first = turnedFirst;
  second = turnedSecond;
}

/// Turns the axes of the circle or ellipse c + first cos t + second sin t so that it is read
/// backwards from the angle `to`: with the new axes the point at s is the old point at
/// t = to - s. An arc that runs from `to` down to a lower angle `from` is then read by
/// increasing s over [0, to - from], so that a p-curve of it runs the way the curve does.
template <class Vector>
void KyrGeoAxesBackFrom(double to, Vector& first, Vector& second) {
  KyrGeoAxesFrom(to, first, second);
  second = second * -1.0;
}

/// The map from an edge curve's parameters [0, 1] onto the angles [offset, offset + span] of an
/// arc read on p-curves that run over the one turn from 0: an arc that ends on the turn but that
/// a rounding of the angles takes a few units in the last place past it (a whole turn from a
/// start angle, `(start + turn) - start`) is shortened to end on the turn, so that the curve's
/// end lies inside its p-curves' limits. Any other span stays as it is.
KyrMapX KyrGeoArcMap(double span, double offset);

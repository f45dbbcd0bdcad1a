#pragma once

#include <vector>

class KyrSplineData;

/// Global nearest points on splines of any dimension (the B-spline curves of space and the
/// p-splines of a surface's (u, v) plane share KyrSplineData).
///
/// The stretch asked for is cut into its polynomial pieces (Bezier pieces, by knot insertion in
/// homogeneous coordinates for a rational spline); each piece lies in the box of its control
/// polygon (the weights being positive), which bounds the distance from below, and its end poles
/// are points of the curve, which bound it from above. Pieces whose box cannot beat the best
/// distance found are dropped, the others are halved (de Casteljau) until their box is small,
/// and Newton's steps on the distance's stationary equations, kept inside the piece, end each
/// small piece. The answer is the global minimum within the rounding of Newton's steps (about
/// 1e-12 relative to the stretch's size), and of two points at one distance, one of them.
class KyrSplineDistance {
 public:
  /// The feet of `point` on the stretch of `data` between `low` and `high` (in either order,
  /// clipped to the domain), in increasing parameter order, into `params` (emptied first):
  /// - without `direction`, the parameters where C(t) - P is orthogonal to the tangent (the
  ///   nearest and the farthest points alike);
  /// - with `direction` (the spline's dimension of coordinates, 3 only, not null), the
  ///   parameters where C(t) comes locally nearest to the line through `point` along it.
  /// The pieces are halved down to small ones and each sign change of the stationary equation
  /// there is closed in by bisection and Newton's steps; a foot where the equation touches 0
  /// without changing sign (a point of a double tangency) may be missed. A stretch whose points
  /// all stand at one distance (an arc about the point) answers its start alone.
  static void Feet(const KyrSplineData& data, double low, double high, const double* point,
                   const double* direction, std::vector<double>& params);

  /// The distance from `point` (the spline's dimension of coordinates) to the stretch of `data`
  /// between `low` and `high` (in either order, clipped to the domain); gives in `param` the
  /// parameter of its nearest point.
  static double NearestToPoint(const KyrSplineData& data, double low, double high,
                               const double* point, double& param);

  /// The least distance between the stretch [`lowA`, `highA`] of `a` and the stretch
  /// [`lowB`, `highB`] of `b`, two splines of one dimension (bounds in either order, clipped to
  /// each domain); gives in `paramA` and `paramB` the parameters of two nearest points. Answers
  /// -1 and leaves the parameters unchanged when the dimensions differ.
  static double NearestBetween(const KyrSplineData& a, double lowA, double highA,
                               const KyrSplineData& b, double lowB, double highB, double& paramA,
                               double& paramB);
};

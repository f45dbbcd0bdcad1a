#pragma once

#include <vector>

#include "KyrMathPoint.h"
#include "KyrSplineData.h"
#include "KyrSurLimits.h"

class KyrSurface;

/// The intersection of two surfaces in general position, marched: what the closed forms of
/// KyrIntersectionSurSur refuse (two cylinders at an angle, a sphere off a cylinder's axis, a
/// cone and a cylinder, a plane and a torus, a plane along a cone's parabola or hyperbola...).
///
/// The branches are traced by the surface/surface intersection of OCCT's geometry library on the
/// two surfaces bounded by the limits; each traced point is then brought onto both surfaces of
/// ours (Newton's steps on the two tangent planes and the plane square to the branch), read in
/// their parameters by their own inversions, and the branch is drawn again as cubic B-splines
/// (one piece per step between samples, C1 at the samples, the end tangents the branch's)
/// sharing one parameter: a p-spline on each surface and a curve of space. A branch is cut
/// where it crosses the seam of a closed parameter (the ends of a turn of the limits), so each
/// p-spline runs inside its surface's turn; the samples are made denser until the p-splines,
/// between the samples, are within 2e-9 relative of each other and of the refined points
/// (2e-8 relative of the traced points where the surfaces are nearly tangent).
///
/// Only planes, cylinders, cones, spheres and tori are taken. The OCCT types stay in the source
/// file: this header names none.
namespace KyrMarchedSurSur {

/// One branch: the parameter is shared by the three splines (the domain of each), and the
/// curve of space runs over it at a constant speed (its parameter proportional to its length, to
/// the quadrature of its speed along the traced line): two branches over one curve of intersection,
/// whatever the limits they were traced in, correspond by an affine map of their parameters.
struct Branch {
  /// The curve of space (three coordinates per pole).
  KyrSplineData curve;
  /// The p-spline on surface 1 and on surface 2 ((u, v) per pole).
  KyrSplineData pcurves[2];
  /// Whether the surfaces are tangent along the branch (their normals within 1e-6 of parallel
  /// at one of its samples): its points are then not refined, and its p-splines are those of
  /// the traced points' inversions.
  bool tangent = false;
  /// Whether both ends are one point (within the resolution): a closed branch.
  bool closed = false;
};

/// The answer of Intersect.
struct Result {
  /// False when the marching failed (an error of the library, a branch that could not be
  /// refined or read on a surface): the branches are then not to be used.
  bool done = false;
  std::vector<Branch> branches;
  /// Isolated points where the surfaces touch.
  std::vector<KyrMathPoint> points;
};

/// The intersection of `surface1` within `limits1` and `surface2` within `limits2` at the
/// resolution `resolution` (the traced points' tolerance; branches not longer than it are
/// dropped).
Result Intersect(const KyrSurface& surface1, const KyrSurLimits& limits1,
                 const KyrSurface& surface2, const KyrSurLimits& limits2, double resolution);

/// Whether `surface` is of a kind Intersect takes.
bool Takes(const KyrSurface& surface);
}  // namespace KyrMarchedSurSur

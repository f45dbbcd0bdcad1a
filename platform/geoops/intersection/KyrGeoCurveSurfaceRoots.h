#pragma once

#include <vector>

class KyrCurve;
class KyrMathPoint;
class KyrSurface;

/// Where a curve of any kind meets a plane, a cylinder, a cone, a sphere or a torus between two
/// of its parameters, judged at a resolution (a length), for the curve/surface intersection of
/// curves that no closed form takes (B-spline curves, helices, intersection curves over them).
/// The curve's signed gap to the surface, a length,
///   plane     n . (P - O)
///   cylinder  rho - R
///   sphere    |P - O| - R
///   cone      (rho - (R + h tan(alpha))) cos(alpha)   (no root on the other nappe)
///   torus     |(rho - R, h)| - r
/// (rho the distance of P to the axis, h its height along it from the origin) is sampled at
/// evenly spread parameters, 1024 of them or 16 per knot span of a B-spline curve when more;
/// each change of sign between two samples is bisected to the last bit (a crossing), and each
/// sample where the gap's size is least among its neighbours without a change of sign around it
/// is refined by a golden-section search: when the least gap there is within the resolution, the
/// curve touches the surface there; a sample exactly on the surface is a crossing when the
/// nearest samples off it lie on opposite sides, a touch otherwise (an end on the surface too). Two
/// crossings whose points lie within the resolution of each other are one touch (at the middle of
/// their parameters). Three samples in a row and the points halfway between them within a
/// thousandth of the resolution of the surface (the gap staying at the rounding, where near a touch
/// it grows from the contact) mean that the curve runs on it: GetOnSurface answers true and the
/// places are not to be used.
class KyrGeoCurveSurfaceRoots {
 public:
  /// A meeting place: the curve's parameter and whether the curve touches the surface there.
  struct Root {
    double param;
    bool tangent;
  };

  /// The meeting of `curve` between `low` and `high` (low <= high) with `surface`.
  KyrGeoCurveSurfaceRoots(const KyrCurve& curve, double low, double high, const KyrSurface& surface,
                          double resolution);

  /// Whether the surface is of a kind the gap is written for.
  static bool Takes(const KyrSurface& surface);
  /// The signed gap of `point` to `surface` (see the class comment; 0 for a surface not taken).
  static double Gap(const KyrSurface& surface, const KyrMathPoint& point);

  /// The meeting places by increasing parameter.
  const std::vector<Root>& GetRoots() const { return roots_; }
  /// Whether the curve runs on the surface over a stretch.
  bool GetOnSurface() const { return onSurface_; }

 private:
  std::vector<Root> roots_;
  bool onSurface_ = false;
};

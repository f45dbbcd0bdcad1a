#pragma once

#include <vector>

#include "KyrGeoStraightCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrCylinder;
class KyrMathBox;
class KyrMathPoint;

/// How a straight carrier, between two of its parameters, meets a cylinder, judged at a
/// resolution (a length), for the curve/surface operators:
/// - along the axis (its distance to the axis changes by no more than the resolution between
///   the two parameters): it lies on the cylinder when that distance is within the resolution of
///   the radius (kOnSurface, on the meridian of GetAngle), else it stays apart (kApart);
/// - otherwise it meets the cylinder where its distance to the axis is the radius: two crossings
///   (kPoints, by increasing parameter, transversal), or one tangent point where the two are not
///   farther apart than the resolution in space or where the carrier passes within the
///   resolution outside the cylinder (at its nearest point to the axis); none when it passes
///   farther. The roots are those of the whole carrier: the callers keep those within their
///   limits.
class KyrGeoLineCylinder {
 public:
  enum class Kind { kApart, kPoints, kOnSurface };
  /// A meeting point: the parameter on the carrier and whether the carrier touches there.
  struct Root {
    double param;
    bool tangent;
  };

  /// The meeting of `carrier` between `low` and `high` (low <= high) with `cylinder`.
  KyrGeoLineCylinder(const KyrGeoStraightCurve& carrier, double low, double high,
                     const KyrCylinder& cylinder, double resolution);

  Kind GetKind() const { return kind_; }
  /// The meeting points (kPoints).
  const std::vector<Root>& GetRoots() const { return roots_; }
  /// The angle of the meridian the carrier lies on, in [0, 2 pi) (kOnSurface).
  double GetAngle() const { return angle_; }

  /// The cylinder's parameter of `point` (a point of the cylinder), its angle taken in the turn
  /// of `limits` that holds it when one does (within `slack`, a length), else in [0, 2 pi).
  static KyrSurParam ParamWithin(const KyrCylinder& cylinder, const KyrMathPoint& point,
                                 const KyrSurLimits& limits, double slack);
  /// Whether `param` lies within `limits` widened by `slack` (a length: an angle slack of
  /// `slack` over the radius).
  static bool IsWithin(const KyrCylinder& cylinder, const KyrSurParam& param,
                       const KyrSurLimits& limits, double slack);
  /// Narrows [`low`, `high`] to the parameters of `carrier` whose height on the axis of
  /// `cylinder` lies within the height limits of `limits` widened by `margin` (a length);
  /// false when nothing is left.
  static bool ClipToHeights(const KyrGeoStraightCurve& carrier, const KyrCylinder& cylinder,
                            const KyrSurLimits& limits, double margin, double& low, double& high);

 private:
  Kind kind_ = Kind::kApart;
  std::vector<Root> roots_;
  double angle_ = 0.0;
};

#pragma once

#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSurParam.h"

class KyrMathBox;
class KyrPlane;
class KyrSurLimits;

/// The affine frame of a plane for the geometric operators: maps points and vectors of space
/// to (u, v) parameters of the plane, whatever the lengths and angle of its two directions
/// (the parameters solve the 2x2 system of the directions, they are not plain projections).
class KyrGeoPlaneFrame {
 public:
  /// The frame of `plane` (must not be null).
  explicit KyrGeoPlaneFrame(const KyrPlane& plane);

  /// The parameters of the foot of `point` on the plane.
  KyrSurParam ParamOf(const KyrMathPoint& point) const;
  /// The parameter increments (du, dv) of the projection of `vector` on the plane.
  void ParamOfVector(const KyrMathVector& vector, double& du, double& dv) const;
  /// `param` moved into `limits` (nothing when they are empty): the foot of a point found
  /// within a tolerance outside the limits.
  static KyrSurParam ClampInto(const KyrSurParam& param, const KyrSurLimits& limits);
  /// The point of the plane at `param`.
  KyrMathPoint PointAt(const KyrSurParam& param) const;
  /// The unit normal.
  const KyrMathVector& GetNormal() const { return normal_; }
  /// The origin.
  const KyrMathPoint& GetOrigin() const { return origin_; }
  /// The signed distance of `point` to the plane, along the normal.
  double SignedDistance(const KyrMathPoint& point) const { return (point - origin_).Dot(normal_); }
  /// The length in space of one unit of u (first) or of v (second) parameter.
  double GetScaleU() const { return scaleU_; }
  double GetScaleV() const { return scaleV_; }

  /// Narrows [`low`, `high`] to the parameters s of the points `start` + s `direction` (a line
  /// of the plane) whose (u, v) lie in `limits` widened by `tolerance` (a length in space).
  /// Answers false when nothing is left (empty limits included); the interval is then
  /// narrowed by the constraints that could be applied.
  bool ClipLine(const KyrMathPoint& start, const KyrMathVector& direction,
                const KyrSurLimits& limits, double tolerance, double& low, double& high) const;
  /// Narrows [`low`, `high`] to the parameters of the points `start` + s `direction` inside
  /// `box` widened by `tolerance`; an empty box leaves the interval as it is. Answers false
  /// when nothing is left.
  static bool ClipLineToBox(const KyrMathPoint& start, const KyrMathVector& direction,
                            const KyrMathBox& box, double tolerance, double& low, double& high);
  /// As ClipLine within the limits themselves, but a side of the limits that the line runs
  /// along does not narrow the interval: one whose distance to the line changes by no more than
  /// `along` over the diagonal of the limits (`direction` a unit vector). Such a line lies on
  /// that side within `along` wherever the limits reach, as a line parallel to it does.
  bool ClipLineAcross(const KyrMathPoint& start, const KyrMathVector& direction,
                      const KyrSurLimits& limits, double along, double& low, double& high) const;
  /// As ClipLineToBox within the box itself, with the sides of the box that the line runs
  /// along over the box's diagonal (by the rule of ClipLineAcross) left out.
  static bool ClipLineToBoxAcross(const KyrMathPoint& start, const KyrMathVector& direction,
                                  const KyrMathBox& box, double along, double& low, double& high);
  /// The common line of the planes of `a` and `b`: `start` (its point nearest to the origin of
  /// space) and `direction` (the unit vector along Na x Nb). Answers false, leaving the outputs
  /// alone, when the sine of the angle of the normals is not above `minSine` (parallel planes).
  static bool CommonLine(const KyrGeoPlaneFrame& a, const KyrGeoPlaneFrame& b, double minSine,
                         KyrMathPoint& start, KyrMathVector& direction);

 private:
  KyrMathPoint origin_;
  KyrMathVector first_;
  KyrMathVector second_;
  KyrMathVector normal_;
  double g11_, g12_, g22_, det_;
  double scaleU_, scaleV_;
};

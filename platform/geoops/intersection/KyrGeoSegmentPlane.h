#pragma once

class KyrGeoPlaneFrame;
class KyrGeoStraightCurve;

/// The one rule of a straight segment against a plane within a tolerance (a length), shared by
/// the curve/surface intersection and the crossing of an edge curve with a surface, so that
/// both answer alike for the same segment:
/// - the segment lies in the plane when both its ends are within the tolerance of it (the
///   distance is affine along the segment, so no inner point is farther);
/// - otherwise it crosses the plane where its carrier does, when that parameter is inside the
///   segment's limits widened by the tolerance (in length); the parameter is then brought back
///   into the limits;
/// - otherwise (parallel and apart, or crossing beyond an end) it does not meet the plane.
class KyrGeoSegmentPlane {
 public:
  /// How the segment meets the plane.
  enum class Kind { kNone, kCrossing, kInPlane };

  /// The segment of `segment` between the parameters `low` <= `high` against `plane`.
  KyrGeoSegmentPlane(const KyrGeoStraightCurve& segment, double low, double high,
                     const KyrGeoPlaneFrame& plane, double tolerance);

  /// The kind of the answer.
  Kind GetKind() const { return kind_; }
  /// For kCrossing: the parameter of the crossing, inside the limits.
  double GetParam() const { return param_; }
  /// For kCrossing: the parameter before it was brought into the limits (the carrier's own
  /// crossing).
  double GetCarrierParam() const { return carrierParam_; }
  /// For kCrossing: the rate at which the segment moves along the plane's unit normal per unit
  /// of parameter (positive: towards the side of the normal).
  double GetRate() const { return rate_; }

 private:
  Kind kind_ = Kind::kNone;
  double param_ = 0.0;
  double carrierParam_ = 0.0;
  double rate_ = 0.0;
};

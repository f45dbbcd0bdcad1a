#pragma once

class KyrGeoStraightCurve;

/// The intersection of two segments of straight carriers (KyrGeoStraightCurve) within a
/// tolerance, shared by the curve/curve and edge-curve/edge-curve operators.
/// - Two segments whose carriers are parallel within the tolerance (the sine of their angle
///   times the length of the longer segment not above it) run along each other when the ends of
///   the stretch of the first one that faces the second are within the tolerance of the second
///   carrier: they overlap when the stretch is longer than the tolerance (kOverlap), and touch
///   (kPoint, tangent) at the middle of the stretch when it is not; otherwise they are apart;
/// - two segments at an angle whose carriers come within the tolerance of each other at
///   parameters inside both segments (widened by the tolerance) meet at one point (kPoint):
///   the nearest points of the carriers, brought back into the segments;
/// - anything else (apart, parallel and apart, skew) is kNone.
class KyrGeoSegmentIntersection {
 public:
  /// What the two segments have in common.
  enum class Kind { kNone, kPoint, kOverlap };

  /// The intersection of `first` between the parameters `low1` <= `high1` with `second`
  /// between `low2` <= `high2`, within `tolerance` (a length).
  KyrGeoSegmentIntersection(const KyrGeoStraightCurve& first, double low1, double high1,
                            const KyrGeoStraightCurve& second, double low2, double high2,
                            double tolerance);

  /// The kind of the answer.
  Kind GetKind() const { return kind_; }
  /// For kPoint: the parameter on the first segment.
  double GetParam1() const { return param1_; }
  /// For kPoint: the parameter on the second segment.
  double GetParam2() const { return param2_; }
  /// For kPoint: whether the segments run along each other there (a touch of two collinear
  /// segments at their ends).
  bool IsTangent() const { return tangent_; }
  /// For kOverlap: the lower parameter of the stretch on the first segment.
  double GetStart1() const { return start1_; }
  /// For kOverlap: the higher parameter of the stretch on the first segment.
  double GetEnd1() const { return end1_; }
  /// For kOverlap: the parameter on the second segment of the point at GetStart1 (above
  /// GetEnd2 when the segments run in opposite senses).
  double GetStart2() const { return start2_; }
  /// For kOverlap: the parameter on the second segment of the point at GetEnd1.
  double GetEnd2() const { return end2_; }

 private:
  Kind kind_ = Kind::kNone;
  double param1_ = 0.0, param2_ = 0.0;
  bool tangent_ = false;
  double start1_ = 0.0, end1_ = 0.0, start2_ = 0.0, end2_ = 0.0;
};

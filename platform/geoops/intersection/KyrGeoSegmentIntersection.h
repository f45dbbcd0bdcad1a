#pragma once

class KyrGeoStraightCurve;

/// The one near-stretch rule of two straight segments (KyrGeoStraightCurve carriers between
/// parameter limits) within a tolerance (a length), shared by the operators on straight curves:
/// the curve/curve and edge-curve/edge-curve intersections in space, the confusion attempt, and
/// the p-curve/p-curve intersection on a plane (which runs it on its segments in space), so that
/// the same two segments give the same kind of answer and the same parameters in 2D and in 3D.
/// - Two segments run along each other (are parallel within the tolerance) when the sine of
///   their angle times the length of the longer one is not above the tolerance: over their
///   length they cannot be told from parallel segments. Their near stretch is the part of the
///   first segment that faces the second one (its foot on the second carrier lies inside the
///   second's limits, widened by the tolerance) and lies within the tolerance of the second
///   carrier. A near stretch longer than the tolerance is an overlap (kOverlap); a shorter one
///   is a tangent touch (kPoint, IsTangent) at its middle; no near stretch is kNone.
/// - Other segments meet at one point (kPoint) when their nearest points, taken within the
///   segments, are within the tolerance of each other: a crossing, or the contact of an end.
/// Every parameter answered within the tolerance (in length) of a limit of its segment is put
/// exactly on that limit, so that a caller can hand back its own limit points there; the
/// parameters on the second segment of an overlap are the feet of its ends, kept inside the
/// second's limits.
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
  /// Whether the segments run along each other (parallel within the tolerance over their
  /// length, see the class comment), whatever the kind of the answer.
  bool IsParallel() const { return parallel_; }
  /// For kPoint: the parameter on the first segment.
  double GetParam1() const { return param1_; }
  /// For kPoint: the parameter on the second segment.
  double GetParam2() const { return param2_; }
  /// For kPoint: whether the segments run along each other there (a touch of parallel
  /// segments over a stretch not longer than the tolerance).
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
  bool parallel_ = false;
  double param1_ = 0.0, param2_ = 0.0;
  bool tangent_ = false;
  double start1_ = 0.0, end1_ = 0.0, start2_ = 0.0, end2_ = 0.0;
};

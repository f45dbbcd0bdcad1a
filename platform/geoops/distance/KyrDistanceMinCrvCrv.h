#pragma once

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrMathPoint.h"

class KyrCurve;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// Minimum distance between two curves between limits. Handled curves: the straight ones (lines,
/// p-lines on planes, edge curves whose reference curve is one of these), as segments cut by the
/// limits, and the curves a B-spline curve carries (KyrSplineCarrier; with each other or with a
/// straight one: the global nearest
/// pair of the two stretches, KyrSplineDistance::NearestBetween). Crossing segments are at distance
/// 0 at their crossing; skew ones at their common perpendicular when its feet lie in both segments,
/// else at an end of one of them. Parallel segments that face each other are nearest along a whole
/// interval: the pair answered is the one at the middle of the part of the first segment that faces
/// the second. Any other pair (a circle, an ellipse or another conic with any curve): the nearest
/// of the nearest sample pairs of the two stretches refined by Newton's method on the square of
/// the distance, each parameter kept within its limits (an unbounded line read over the feet of
/// the other stretch); two unbounded curves of which one is not straight are refused.
///
/// The run always finds a nearest pair; it counts as a solution (HasSolution) when its distance
/// is at most the tolerance (the gap the caller allows), infinite until SetTolerance gives one.
///
/// Use: create with KyrCreateDistanceMin; SetTolerance, SetLimits (optional); Run; HasSolution,
/// GetDistance, GetParam(1 or 2), GetMathPoint(1 or 2); Remove. Reading before a successful Run
/// raises KyrGeoOperatorsError kNotRun.
class KyrDistanceMinCrvCrv : public KyrGeoOperator {
 public:
  /// The distance between `first` and `second`. A null factory or curve raises
  /// KyrGeoOperatorsError kBadArgument.
  KyrDistanceMinCrvCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrCurve* first, KyrCurve* second, int skill);
  ~KyrDistanceMinCrvCrv() override;

  /// Sets the tolerance, a length (see the class comment).
  void SetTolerance(double tolerance);
  /// Sets the limits on the first curve and on the second (not set: the curves' own).
  void SetLimits(const KyrCrvLimits& first, const KyrCrvLimits& second);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Whether the minimum distance is at most the tolerance.
  bool HasSolution() const;
  /// 1 when HasSolution, else 0.
  int GetNumberOfSolutions() const;
  /// The minimum distance.
  double GetDistance() const;
  /// The parameter of the nearest pair on the curve of rank `rank` (1 the first, 2 the second);
  /// another rank raises KyrGeoOperatorsError kBadArgument.
  KyrCrvParam GetParam(int rank) const;
  /// The point of the nearest pair on the curve of rank `rank` (as GetParam).
  KyrMathPoint GetMathPoint(int rank) const;

 private:
  KyrCurve* curves_[2];
  KyrCrvLimits limits_[2];
  bool limitsSet_ = false;
  double tolerance_;
  double distance_ = 0.0;
  KyrCrvParam params_[2];
};

/// Makes the distance between `first` and `second` on `factory` with `configuration` and the
/// skill value `skill`; the caller releases it with Remove. Errors: see KyrDistanceMinCrvCrv.
KyrDistanceMinCrvCrv* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* first,
                                           KyrCurve* second, int skill);

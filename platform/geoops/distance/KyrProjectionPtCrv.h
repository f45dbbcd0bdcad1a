#pragma once

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrGeoPointSolutions.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSplineCarrier.h"

class KyrCurve;
class KyrGeoFactory;
class KyrMathDirection;
class KyrPoint;
class KyrPointOnCurve;
class KyrSoftwareConfiguration;

/// Orthogonal projection of a point on a curve within limits: the feet of the point on the
/// curve. Handled curves: the straight ones (lines, p-lines on planes, edge curves whose
/// reference curve is one of these) and the curves a B-spline curve carries (KyrSplineCarrier).
/// On such a curve the feet are
/// every parameter inside the limits where the point's offset is orthogonal to the tangent, or
/// along a direction every place where the curve comes locally nearest to the line through the
/// point (a solution when within the tolerance of it, none where the direction runs along the
/// curve within the angle tolerance), nearest first (KyrSplineDistance::Feet). The foot is a
/// solution when it lies in the limits widened by the tolerance (it is then moved into them); a
/// foot beyond them gives no solution (the minimum distance, KyrDistanceMinPtCrv, answers the
/// nearer end instead). The distance of a solution is the length from the point to it. Along a
/// direction, the foot is where the line through the point along the direction meets the curve: a
/// solution when that line passes within the tolerance of the curve (the foot is the curve's point
/// nearest to it); none when the direction runs along the curve within the angle tolerance (the
/// line then misses the curve or follows it all along, and no one foot stands out).
///
/// Use: create with KyrCreateProjection; SetTolerance (optional); Run; step through the
/// solutions (Beginning, Next) and read each (GetParam, GetDistance, GetMathPoint, GetPoint);
/// Remove. Reading before a successful Run or without a current solution raises
/// KyrGeoOperatorsError kNotRun or kBadArgument.
class KyrProjectionPtCrv : public KyrGeoOperator {
 public:
  /// The projection of `point` on `curve` within `limits` (null: the curve's own) along
  /// `direction` (null: orthogonal). A null factory or curve, or a null direction vector,
  /// raises KyrGeoOperatorsError kBadArgument, a curve that is neither straight nor a B-spline
  /// curve kUnsupportedOperands.
  KyrProjectionPtCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     const KyrMathPoint& point, KyrCurve* curve, const KyrCrvLimits* limits,
                     const KyrMathDirection* direction, int skill);
  ~KyrProjectionPtCrv() override;

  /// Sets the tolerance, a length (raised to the factory's resolution when smaller).
  void SetTolerance(double tolerance);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of solutions (0 or 1 on a straight curve, any number on a B-spline curve).
  int GetNumberOfSolutions() const;
  /// Goes back before the first solution.
  void Beginning();
  /// Steps to the next solution; false after the last.
  bool Next();
  /// The parameter on the curve of the current solution.
  KyrCrvParam GetParam() const;
  /// The distance from the point to the current solution.
  double GetDistance() const;
  /// The position of the current solution.
  KyrMathPoint GetMathPoint() const;
  /// A new point on the curve at the current solution, made in the factory (which holds it; the
  /// caller removes it when done); null when the factory refuses it.
  KyrPointOnCurve* GetPoint() const;

 private:
  using Solution = KyrGeoPointSolutions<KyrCrvParam>::Solution;
  const Solution& Current(const char* member) const;
  // The run on a B-spline curve.
  int RunOnSpline();

  KyrMathPoint point_;
  KyrCurve* curve_;
  // The B-spline curve that carries the curve, when one does.
  KyrSplineCarrier spline_;
  KyrCrvLimits limits_;
  bool hasDirection_;
  KyrMathVector direction_;
  double tolerance_ = 0.0;
  KyrGeoPointSolutions<KyrCrvParam> solutions_;
};

/// Makes the projection of `point` on `curve` within `limits` (null: the curve's own) along
/// `direction` (null: orthogonal) on `factory` with `configuration` and the skill value `skill`;
/// the caller releases it with Remove. Errors: see KyrProjectionPtCrv.
KyrProjectionPtCrv* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrMathPoint& point, KyrCurve* curve,
                                        const KyrCrvLimits* limits,
                                        const KyrMathDirection* direction, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrProjectionPtCrv* KyrCreateProjection(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        const KyrPoint* point, KyrCurve* curve,
                                        const KyrCrvLimits* limits,
                                        const KyrMathDirection* direction, int skill);

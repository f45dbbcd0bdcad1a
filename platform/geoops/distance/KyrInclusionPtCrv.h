#pragma once

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrGeoPointSolutions.h"
#include "KyrMathPoint.h"
#include "KyrSplineCarrier.h"

class KyrCurve;
class KyrEdgeCurve;
class KyrGeoFactory;
class KyrPoint;
class KyrPointOnCurve;
class KyrPointOnEdgeCurve;
class KyrSoftwareConfiguration;

/// Inclusion of a point in a curve between limits: the points of the curve within the tolerance
/// of the given point. Handled curves: the straight ones (lines, p-lines on planes, edge curves
/// whose reference curve is one of these), the circular ones (KyrIsCircularCurve: circles,
/// p-circles, parallels of elementary surfaces), the curves a B-spline curve carries
/// (KyrSplineCarrier), and p-splines and the other p-circles (an ellipse of a plane's
/// parameters), measured by the nearest point of their image (KyrNearestOnCurve). The candidate
/// is the
/// nearest point of the segment or arc that the limits cut on the curve (an end of it when the
/// foot lies beyond at every turn), on a B-spline curve the global nearest point of the stretch
/// (KyrSplineDistance::NearestToPoint); it is a solution when the point is not farther than the
/// tolerance from it.
///
/// The curve may be given with an edge curve that holds it: the solutions can then be made as
/// points on that edge curve (GetPointOnEdgeCurve). Parameters and limits are those of the curve.
///
/// Use: create with KyrCreateInclusion; SetLimits, SetTolerance, SetPoint (optional); Run; step
/// through the solutions (Beginning, Next) and read each (GetParam, GetDistance, GetMathPoint,
/// GetPoint, GetPointOnEdgeCurve); Remove. Reading before a successful Run or without a current
/// solution raises KyrGeoOperatorsError kNotRun or kBadArgument.
class KyrInclusionPtCrv : public KyrGeoOperator {
 public:
  /// The inclusion of `point` in `curve` (held by `edgeCurve`, which may be null) within
  /// `tolerance` (at least the factory's resolution is used). A null factory or curve, or an
  /// edge curve that does not hold the curve, raises KyrGeoOperatorsError kBadArgument; a curve
  /// of none of the handled kinds kUnsupportedOperands.
  KyrInclusionPtCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                    const KyrMathPoint& point, KyrEdgeCurve* edgeCurve, KyrCurve* curve,
                    double tolerance, int skill);
  ~KyrInclusionPtCrv() override;

  /// Sets the limits on the curve (not set: the curve's own).
  void SetLimits(const KyrCrvLimits& limits);
  /// Sets the tolerance, a length (raised to the factory's resolution when smaller).
  void SetTolerance(double tolerance);
  /// The tolerance used by the run.
  double GetTolerance() const;
  /// Replaces the point.
  void SetPoint(const KyrMathPoint& point);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// Number of solutions (0 or 1 on a straight curve).
  int GetNumberOfPoints() const;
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
  /// A new point on the edge curve at the current solution, placed on the curve, made in the
  /// factory as GetPoint; raises KyrGeoOperatorsError kBadArgument when no edge curve was given.
  KyrPointOnEdgeCurve* GetPointOnEdgeCurve() const;

 protected:
  /// The curve.
  KyrCurve* GetCurve() const { return curve_; }

 private:
  /// The work of Run on a circular curve between `low` and `high`.
  void RunCircular(double low, double high);
  using Solution = KyrGeoPointSolutions<KyrCrvParam>::Solution;
  const Solution& Current(const char* member) const;

  KyrMathPoint point_;
  KyrEdgeCurve* edgeCurve_;
  KyrCurve* curve_;
  // The B-spline curve that carries the curve, when one does.
  KyrSplineCarrier spline_;
  double tolerance_;
  KyrCrvLimits limits_;
  bool limitsSet_ = false;
  KyrGeoPointSolutions<KyrCrvParam> solutions_;
};

/// Makes the inclusion of `point` in `curve`, a curve of `edgeCurve`, within `tolerance` on
/// `factory` with `configuration` and the skill value `skill`; the caller releases it with
/// Remove. Errors: see KyrInclusionPtCrv. A p-curve gives a KyrInclusionPtPCrv.
KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrEdgeCurve* edgeCurve,
                                      KyrCurve* curve, double tolerance, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrPoint* point, KyrEdgeCurve* edgeCurve,
                                      KyrCurve* curve, double tolerance, int skill);
/// The inclusion of `point` in `curve` alone: an edge curve is its own edge curve, another curve
/// has none (a p-curve gives a KyrInclusionPtPCrv).
KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrMathPoint& point, KyrCurve* curve, double tolerance,
                                      int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrInclusionPtCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      const KyrPoint* point, KyrCurve* curve, double tolerance,
                                      int skill);

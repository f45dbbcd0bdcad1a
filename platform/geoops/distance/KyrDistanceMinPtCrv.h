#pragma once

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoOperator.h"
#include "KyrMathPoint.h"
#include "KyrSplineCarrier.h"

class KyrCurve;
class KyrGeoFactory;
class KyrPoint;
class KyrSoftwareConfiguration;

/// Minimum distance from a point to a curve between limits. Handled curves: the straight ones
/// (lines, p-lines on planes, edge curves whose reference curve is one of these) and the
/// circular ones (KyrIsCircularCurve), and the curves a B-spline curve carries
/// (KyrSplineCarrier). The nearest point is the foot of
/// the point when it lies in the limits, the nearer end of the limited segment or arc otherwise
/// (KyrGeoMeasureTools::NearestOnArc on an arc); on a B-spline curve the global nearest point
/// of the stretch (KyrSplineDistance::NearestToPoint).
///
/// The run always finds the nearest point; it counts as a solution (GetNumberOfSolutions 1) when
/// its distance is at most the tolerance, which is infinite until SetTolerance gives one.
///
/// Use: create with KyrCreateDistanceMin; SetLimits, SetTolerance, SetPoint (optional); Run;
/// GetDistance, GetParam, GetMathPoint, GetNumberOfSolutions; Remove. Reading before a
/// successful Run raises KyrGeoOperatorsError kNotRun.
class KyrDistanceMinPtCrv : public KyrGeoOperator {
 public:
  /// The distance from `point` to `curve`. A null factory or curve raises KyrGeoOperatorsError
  /// kBadArgument, a curve that is neither straight, circular nor a B-spline curve
  /// kUnsupportedOperands.
  KyrDistanceMinPtCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      const KyrMathPoint& point, KyrCurve* curve, int skill);
  ~KyrDistanceMinPtCrv() override;

  /// Sets the limits on the curve (not set: the curve's own).
  void SetLimits(const KyrCrvLimits& limits);
  /// Sets the tolerance, a length (see the class comment).
  void SetTolerance(double tolerance);
  /// Replaces the point.
  void SetPoint(const KyrMathPoint& point);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// 1 when the minimum distance is at most the tolerance, else 0.
  int GetNumberOfSolutions() const;
  /// The minimum distance.
  double GetDistance() const;
  /// The parameter on the curve of the nearest point.
  KyrCrvParam GetParam() const;
  /// The nearest point.
  KyrMathPoint GetMathPoint() const;

 private:
  KyrMathPoint point_;
  KyrCurve* curve_;
  // The B-spline curve that carries the curve, when one does.
  KyrSplineCarrier spline_;
  KyrCrvLimits limits_;
  bool limitsSet_ = false;
  double tolerance_;
  double distance_ = 0.0;
  KyrCrvParam param_;
};

/// Makes the distance from `point` to `curve` on `factory` with `configuration` and the skill
/// value `skill`; the caller releases it with Remove. Errors: see KyrDistanceMinPtCrv.
KyrDistanceMinPtCrv* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrMathPoint& point, KyrCurve* curve, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrDistanceMinPtCrv* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrPoint* point, KyrCurve* curve, int skill);
/// KyrCreateDistanceMin under the name some callers use, the skill value defaulting to the basic
/// one.
KyrDistanceMinPtCrv* KyrPGMCreateDistanceMin(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrMathPoint& point, KyrCurve* curve,
                                             int skill = kKyrGeoSkillBasic);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrDistanceMinPtCrv* KyrPGMCreateDistanceMin(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrPoint* point, KyrCurve* curve,
                                             int skill = kKyrGeoSkillBasic);

#pragma once

#include "KyrGeoOperator.h"
#include "KyrMathPoint.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"

class KyrGeoFactory;
class KyrPoint;
class KyrSoftwareConfiguration;
class KyrSurface;

/// Minimum distance from a point to a surface between parameter limits. Handled surfaces: the
/// plane and the elementary surfaces (cylinder, cone, sphere, torus; on these the nearest point
/// within the limits is KyrElementarySurface::GetNearestParamWithin's, the foot at any turn of
/// its angles or a point of the border). With the limits taken into account, the nearest point is the foot of the point when it
/// lies in the limits, the nearest point of their border otherwise (the plane's parameters are
/// lengths, so the border point is the foot moved into the rectangle).
///
/// Flags of the creation: `withLimits` 1 takes the limits into account (those of SetLimits, else
/// the surface's own), 0 answers the foot on the whole plane. `borderAllowed` 1 (the default)
/// accepts a border point as the solution; 0 accepts only a foot inside the limits (within the
/// resolution): a foot outside gives the border point's distance but no solution.
///
/// The run always finds the nearest point; it counts as a solution (GetNumberOfSolutions 1) when
/// the flags accept it and its distance is at most the tolerance, which is infinite until
/// SetTolerance gives one.
///
/// Use: create with KyrCreateDistanceMin or KyrCreateDistanceMinLim; SetLimits, SetTolerance,
/// SetPoint (optional); Run; GetDistance, GetSurParam, GetMathPoint, GetNumberOfSolutions;
/// Remove. Reading before a successful Run raises KyrGeoOperatorsError kNotRun.
class KyrDistanceMinPtSur : public KyrGeoOperator {
 public:
  /// The distance from `point` to `surface` with the flags of the class comment. A null factory
  /// or surface raises KyrGeoOperatorsError kBadArgument, another kind of surface
  /// kUnsupportedOperands.
  KyrDistanceMinPtSur(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                      const KyrMathPoint& point, KyrSurface* surface, int withLimits,
                      int borderAllowed, int skill);
  ~KyrDistanceMinPtSur() override;

  /// Sets the parameter limits of the surface (empty: the surface's own).
  void SetLimits(const KyrSurLimits& limits);
  /// Sets the tolerance, a length (see the class comment).
  void SetTolerance(double tolerance);
  /// Replaces the point.
  void SetPoint(const KyrMathPoint& point);

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// 1 when the nearest point is accepted (see the class comment), else 0.
  int GetNumberOfSolutions() const;
  /// The minimum distance.
  double GetDistance() const;
  /// The surface parameter of the nearest point.
  KyrSurParam GetSurParam() const;
  /// The nearest point.
  KyrMathPoint GetMathPoint() const;
  /// Whether the nearest point lies on the border of the limits because the foot is outside.
  bool IsOnBorder() const;

 private:
  KyrMathPoint point_;
  KyrSurface* surface_;
  bool withLimits_;
  bool borderAllowed_;
  KyrSurLimits limits_;
  double tolerance_;
  double distance_ = 0.0;
  KyrSurParam param_;
  bool onBorder_ = false;
};

/// Makes the distance from `point` to `surface` on `factory` with `configuration`, the limit
/// flag `withLimits` (border points accepted) and the skill value `skill`; the caller releases
/// it with Remove. Errors: see KyrDistanceMinPtSur.
KyrDistanceMinPtSur* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrMathPoint& point, KyrSurface* surface,
                                          int withLimits, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrDistanceMinPtSur* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          const KyrPoint* point, KyrSurface* surface,
                                          int withLimits, int skill);
/// The distance from `point` to `surface` within `limits`, with both flags of
/// KyrDistanceMinPtSur; the caller releases it with Remove.
KyrDistanceMinPtSur* KyrCreateDistanceMinLim(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrMathPoint& point, KyrSurface* surface,
                                             const KyrSurLimits& limits, int withLimits,
                                             int borderAllowed, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrDistanceMinPtSur* KyrCreateDistanceMinLim(KyrGeoFactory* factory,
                                             KyrSoftwareConfiguration* configuration,
                                             const KyrPoint* point, KyrSurface* surface,
                                             const KyrSurLimits& limits, int withLimits,
                                             int borderAllowed, int skill);

#pragma once

#include "KyrCrvLimits.h"
#include "KyrGeoOperator.h"

class KyrGeoFactory;
class KyrPCurve;
class KyrSoftwareConfiguration;

/// The self-intersection of a p-curve between parameter limits: the places where the curve, in
/// the (u, v) plane of its surface, passes twice. Handled p-curves: the line, which never passes
/// twice, and the circle (or ellipse), which passes twice only over more than one turn; the
/// ends of a whole turn meeting is the curve's closure, not a crossing.
///
/// Use: create with KyrCreateAutoIntersectionPCrv; Run; GetNumberOfSelfIntersection; Remove.
/// Reading before a run raises KyrGeoOperatorsError kNotRun.
class KyrAutoIntersectionPCrv : public KyrGeoOperator {
 public:
  /// The self-intersection of `pcurve` between `limits`. A null factory or p-curve raises
  /// KyrGeoOperatorsError kBadArgument, a p-curve other than a line or a circle
  /// kUnsupportedOperands.
  KyrAutoIntersectionPCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                          KyrPCurve* pcurve, const KyrCrvLimits& limits);
  ~KyrAutoIntersectionPCrv() override;

  /// The work of Run: answers 0.
  int RunOperator() override;

  /// The number of self-intersections found by the last run: isolated points, or one for a
  /// stretch run over twice.
  int GetNumberOfSelfIntersection() const;

 private:
  KyrPCurve* pcurve_;
  KyrCrvLimits limits_;
  int count_ = 0;
};

/// Makes the self-intersection of `pcurve` between `limits` on `factory` with `configuration`;
/// the caller releases it with Remove.
KyrAutoIntersectionPCrv* KyrCreateAutoIntersectionPCrv(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrPCurve* pcurve,
                                                       const KyrCrvLimits& limits);

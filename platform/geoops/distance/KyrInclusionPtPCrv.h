#pragma once

#include "KyrInclusionPtCrv.h"
#include "KyrSurParam.h"

class KyrGeoFactory;
class KyrPCurve;
class KyrPoint;
class KyrSoftwareConfiguration;

/// Inclusion of a point of space in a p-curve between limits (see KyrInclusionPtCrv); each
/// solution also tells its parameter on the p-curve's surface.
class KyrInclusionPtPCrv : public KyrInclusionPtCrv {
 public:
  /// The inclusion of `point` in `pcurve` within `tolerance`; errors as KyrInclusionPtCrv.
  KyrInclusionPtPCrv(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                     const KyrMathPoint& point, KyrPCurve* pcurve, double tolerance, int skill);
  ~KyrInclusionPtPCrv() override;

  /// The p-curve.
  KyrPCurve* GetPCurve() const;
  /// The surface parameter of the current solution (the p-curve's (u, v) at its parameter).
  KyrSurParam GetSurParam() const;
};

/// Makes the inclusion of `point` in `pcurve` within `tolerance` on `factory` with
/// `configuration` and the skill value `skill`; the caller releases it with Remove.
KyrInclusionPtPCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrMathPoint& point, KyrPCurve* pcurve,
                                       double tolerance, int skill);
/// The same for the position of `point` (null: KyrGeoOperatorsError kBadArgument).
KyrInclusionPtPCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrPoint* point, KyrPCurve* pcurve, double tolerance,
                                       int skill);

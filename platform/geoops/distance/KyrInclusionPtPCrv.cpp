/*
 * Specialises the inclusion of a point in a curve for p-curves: the search, tolerance and stepping
 * are all inherited, and each solution's curve parameter is additionally turned into a parameter
 * on the surface.
 */
#include "KyrInclusionPtPCrv.h"

#include "KyrGeoMeasureTools.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"

// No edge curve is passed on, so GetPointOnEdgeCurve raises kBadArgument on this operator. A null
// p-curve is refused by the base constructor.
KyrInclusionPtPCrv::KyrInclusionPtPCrv(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrMathPoint& point, KyrPCurve* pcurve,
                                       double tolerance, int skill)
    : KyrInclusionPtCrv(factory, configuration, point, nullptr, pcurve, tolerance, skill) {}

KyrInclusionPtPCrv::~KyrInclusionPtPCrv() = default;

KyrInclusionPtPCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrMathPoint& point, KyrPCurve* pcurve,
                                       double tolerance, int skill) {
  return new KyrInclusionPtPCrv(factory, configuration, point, pcurve, tolerance, skill);
}

KyrInclusionPtPCrv* KyrCreateInclusion(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrPoint* point, KyrPCurve* pcurve, double tolerance,
                                       int skill) {
  return new KyrInclusionPtPCrv(factory, configuration,
                                KyrGeoMeasureTools::PositionOf(point, "KyrCreateInclusion"), pcurve,
                                tolerance, skill);
}

// The unchecked cast holds because the constructor accepts only a KyrPCurve and the base has no
// setter that replaces the curve.
KyrPCurve* KyrInclusionPtPCrv::GetPCurve() const { return static_cast<KyrPCurve*>(GetCurve()); }

// GetParam raises its errors first, so this needs a successful Run and a current solution.
KyrSurParam KyrInclusionPtPCrv::GetSurParam() const { return GetPCurve()->EvalParam(GetParam()); }

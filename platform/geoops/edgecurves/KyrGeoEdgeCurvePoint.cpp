/*
 * Converts between points on an edge curve and plain parameter values, and checks the operands of
 * operators that take a straight span and a plane. Failures are raised as errors that carry the
 * caller's name, so no null point or unset parameter is returned.
 */
#include "KyrGeoEdgeCurvePoint.h"

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"

KyrPointOnEdgeCurve* KyrGeoEdgeCurvePoint::Create(KyrGeoFactory& factory, KyrEdgeCurve* edgeCurve,
                                                  double param, const char* member) {
  KyrCurve* reference = edgeCurve ? edgeCurve->GetReferenceCurve() : nullptr;
  KyrCrvParam onReference;
  // The value received is a parameter of the edge curve, while the point is placed on the
  // reference curve, so it is converted first. A null edge curve leaves the reference null and
  // ends in the same error.
  if (!reference || !edgeCurve->ConvertParam(edgeCurve, KyrCrvParam(param), reference, onReference))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  KyrPointOnEdgeCurve* point = factory.CreatePointOnEdgeCurve(reference, onReference, edgeCurve);
  if (!point) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return point;
}

double KyrGeoEdgeCurvePoint::ParamOf(const KyrPointOnEdgeCurve* point,
                                     const KyrEdgeCurve* edgeCurve, const char* member) {
  KyrCrvParam param;
  if (!point || !edgeCurve || !point->GetParam(edgeCurve, param))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  return param.GetParam();
}

void KyrGeoEdgeCurvePoint::CheckStraightSpanAndPlane(const KyrGeoFactory* factory,
                                                     KyrEdgeCurve* edgeCurve,
                                                     const KyrPointOnEdgeCurve* start,
                                                     const KyrPointOnEdgeCurve* end,
                                                     KyrSurface* surface, const char* creator) {
  if (!factory || !edgeCurve || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, creator);
  // Called only for the error ParamOf raises; the parameters are dropped. Running these before the
  // shape test makes a bad point report kBadArgument even when the curve or surface is unsupported
  // too.
  ParamOf(start, edgeCurve, creator);
  ParamOf(end, edgeCurve, creator);
  KyrGeoStraightCurve carrier;
  if (!KyrGeoStraightCurve::Of(edgeCurve, carrier) || !dynamic_cast<KyrPlane*>(surface))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kUnsupportedOperands, creator);
}

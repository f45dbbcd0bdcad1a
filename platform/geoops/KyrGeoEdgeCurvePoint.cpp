/*
 * Converts between an edge curve's own parameter and a point lying on it, one function for each
 * direction. The point is made on the reference curve, so Create converts the parameter first,
 * while ParamOf asks the point for its parameter on the edge curve.
 */
#include "KyrGeoEdgeCurvePoint.h"

#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrPointOnEdgeCurve.h"

KyrPointOnEdgeCurve* KyrGeoEdgeCurvePoint::Create(KyrGeoFactory& factory, KyrEdgeCurve* edgeCurve,
                                                  double param, const char* member) {
  KyrCurve* reference = edgeCurve ? edgeCurve->GetReferenceCurve() : nullptr;
  KyrCrvParam onReference;
  // A null edge curve leaves reference null as well, so the first test keeps ConvertParam from
  // being called through a null pointer.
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

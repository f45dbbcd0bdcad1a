/*
 * Rebuilds a table of parameter pairs sample by sample, keeping count and order, with each column
 * converted through its own curve and p-curve.
 */
#include "KyrSubdMappingOnEdgeCurves.h"

#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrPCurve.h"
#include "KyrSubdInternalError.h"

namespace {
double OnEdgeCurve(KyrEdgeCurve* curve, KyrPCurve* pcurve, double param) {
  KyrCrvParam converted;
  // A null curve or p-curve skips the conversion, and the parameter then comes back unchanged, as
  // when ConvertParam fails.
  if (curve && pcurve && curve->ConvertParam(pcurve, KyrCrvParam(param), curve, converted))
    return converted.GetParam();
  return param;
}
}  // namespace

std::unique_ptr<KyrMathSetOfPointsND> KyrSubdMappingOnEdgeCurves(
    const KyrMathSetOfPointsND& mapping, KyrEdgeCurve* curve1, KyrPCurve* pcurve1,
    KyrEdgeCurve* curve2, KyrPCurve* pcurve2) {
  if (mapping.GetDimension() != 2) KyrSubdBlockThrowInternalError();
  auto converted = std::make_unique<KyrMathSetOfPointsND>(2, mapping.GetNumberOfPoints());
  // Points and coordinates count from 1, hence the inclusive bound; an empty mapping gives an
  // empty result.
  for (int i = 1; i <= mapping.GetNumberOfPoints(); ++i)
    converted->AddPoint(OnEdgeCurve(curve1, pcurve1, mapping.GetCoord(i, 1)),
                        OnEdgeCurve(curve2, pcurve2, mapping.GetCoord(i, 2)));
  return converted;
}

// Small geometric decisions of the topology code: an axis on a line, the normal of a surface,
// the tangent of a curve, and whether two p-curves of an edge curve coincide.

#include "KyrTopGeometryUtilities.h"

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoTools.h"
#include "KyrMathAxis.h"
#include "KyrMathLine.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

void BuildAxisFromLine(const KyrMathLine& line, KyrMathAxis& axis) {
  const KyrMathVector d = line.GetDirection().GetVector();
  const KyrMathVector i(1, 0, 0);
  const KyrMathVector j(0, 1, 0);
  const KyrMathVector a = d.Cross(j);
  const KyrMathVector b = d.Cross(i);
  if (a.SquareNorm() > b.SquareNorm())
    axis.Set(line.GetOrigin(), a, d.Cross(a), d);
  else
    axis.Set(line.GetOrigin(), b.Cross(d), b, d);
}

bool NormalOnSurface(KyrSurface* surface, const KyrSurParam& param, KyrMathVector& normal,
                     unsigned char) {
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrMathVector su;
  KyrMathVector sv;
  surface->EvalFirstDerivatives(param, su, sv);
  const KyrMathVector n = su.Cross(sv);
  const double length = n.Norm();
  if (length <= surface->GetTolerance().GetEpsgForLengthTest()) return false;
  normal = n * (1.0 / length);
  return true;
}

bool TangentToCurve(KyrCurve* curve, const KyrCrvParam& param, KyrMathVector& tangent,
                    unsigned char normalise) {
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  tangent = curve->EvalFirstDerivative(param);
  const double length = tangent.Norm();
  if (length <= curve->GetTolerance().GetEpsgForLengthTest()) return false;
  if (normalise) tangent = tangent * (1.0 / length);
  return true;
}

bool PCConfusionInUV(KyrEdgeCurve* edgeCurve, KyrPCurve* first, KyrPCurve* second,
                     KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  if (!edgeCurve || !first || !second || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrSurface* surface = first->GetSurface();
  if (!surface || surface != second->GetSurface()) return false;
  KyrCrvLimits limits;
  first->GetLimits(limits);
  const KyrCrvParam onFirst = limits.GetParamAt(0.61);
  KyrCrvParam onSecond;
  if (!edgeCurve->ConvertParam(first, onFirst, second, onSecond)) return false;
  const KyrSurParam a = first->EvalParam(onFirst);
  const KyrSurParam b = second->EvalParam(onSecond);
  // On a surface closed along u or v the two uses of a seam run on one line in space half a
  // parameter span apart or more: they are not confused in the parameter plane.
  KyrSurLimits span;
  surface->GetLimits(span);
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  span.GetExtremities(lowU, lowV, highU, highV);
  if (surface->IsClosedU() && 2 * std::fabs(a.GetU() - b.GetU()) >= highU - lowU) return false;
  if (surface->IsClosedV() && 2 * std::fabs(a.GetV() - b.GetV()) >= highV - lowV) return false;
  return KyrGeoTools::KyrGetConfusion(factory, configuration, a, b, surface,
                                      factory->GetResolution());
}

// The search of the inflection points of a curve: candidates are the minima of its curvature
// (Brent's method on the derivative of the curvature); on a curve lying on a surface a candidate
// stays only when the curvature seen from the surface normal changes sign across it.

#include <algorithm>
#include <memory>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrInflectionPointsCurve.h"
#include "KyrMathCurvFunc1D.h"
#include "KyrMathMinimizeFunctionX.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrMathVector.h"
#include "KyrPCurve.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

namespace {
// The sign (-1, 0, 1) of N . (C' x C''p) at `t`, C''p the part of C'' across the surface
// normal N.
int SideSign(const KyrCurve& curve, const KyrPCurve& onSurface, KyrSurface& surface, double t) {
  const KyrCrvParam param(t);
  const KyrMathVector first = curve.EvalFirstDerivative(param);
  const KyrMathVector second = curve.EvalSecondDerivative(param);
  KyrMathVector du, dv;
  surface.EvalFirstDerivatives(onSurface.EvalParam(param), du, dv);
  KyrMathVector normal = du.Cross(dv);
  if (normal.Normalize() == 0.0) normal = KyrMathVector(1.0, 0.0, 0.0);
  const KyrMathVector across = second - normal * (normal.Dot(second) / normal.Norm());
  const double turn = normal.Dot(first.Cross(across));
  return turn > 0.0 ? 1 : turn < 0.0 ? -1 : 0;
}
}  // namespace

int KyrInflectionPointsCurveImp::RunOperator() {
  KyrCurve* curve = GetCurve();
  KyrMathSetOfPointsND* results = GetResults();
  if (!curve || !results) return 1;
  // A second run must not keep the points of the first one.
  results->Clear();
  KyrGeoFactory* factory = GetFactory();
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  KyrPCurve* onSurface =
      curve->IsATypeOf(KyrGeometricTypes::kPCurve) ? static_cast<KyrPCurve*>(curve) : nullptr;
  KyrSurface* surface = onSurface ? onSurface->GetSurface() : nullptr;
  std::unique_ptr<KyrMathCurvFunc1D> function(
      new KyrMathCurvFunc1D(GetSoftwareConfiguration(), curve, 0, nullptr, 0));
  std::unique_ptr<KyrMathBasisFunctionX> derivative(function->CreateDeriv());
  if (!derivative) return 1;
  const double a = GetLimits().GetLow().GetParam();
  const double b = GetLimits().GetHigh().GetParam();
  KyrMathAttrList attributes{KyrMathAttrString("BrentMethod", 1)};
  if (tolerance.GetScaleFactor() != 1.0) {
    attributes.push_back(KyrMathAttrScaleOption(-1, 1));
    attributes.push_back(KyrMathAttrTolObject(tolerance));
  }
  const int diagnostic =
      MinimizeFunctionX(derivative.get(), a, b, *results, attributes, GetSoftwareConfiguration());
  results->RemoveMultiplePoints(tolerance.GetParametricMargin(), false);
  const int count = results->GetNumberOfPoints();
  if (count > 0 && surface) {
    const double h = (b - a) / (10.0 * count);
    for (int i = 1; i <= results->GetNumberOfPoints();) {
      const double t = results->GetCoord(i, 1);
      const int before = SideSign(*curve, *onSurface, *surface, std::max(a, t - h));
      const int after = SideSign(*curve, *onSurface, *surface, std::min(b, t + h));
      if (before == 0 || after == 0 || before == after)
        results->RemovePoint(i);
      else
        ++i;
    }
  }
  return (diagnostic & ~kKyrMathMinimizeAtLimit) != 0 ? 1 : 0;
}

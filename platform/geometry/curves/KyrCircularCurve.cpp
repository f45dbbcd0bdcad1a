#include "KyrCircularCurve.h"

#include <cmath>
#include <numbers>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrElementarySurface.h"
#include "KyrFilletSurface.h"
#include "KyrGeometricTypes.h"
#include "KyrHostedSurface.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPCircle.h"
#include "KyrPConic.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSphere.h"

namespace {

// The curve that `curve` reads through its edge curves' reference curves; null when an edge
// curve holds no curve.
const KyrCurve* Carried(const KyrCurve& curve) {
  const KyrCurve* carried = &curve;
  while (carried && carried->IsATypeOf(KyrGeometricTypes::kEdgeCurve))
    carried = static_cast<const KyrEdgeCurve&>(*carried).GetReferenceCurve();
  return carried;
}

// Whether the p-line follows one parameter of its surface: along v at a constant u
// (`alongV`), along u at a constant v otherwise.
bool IsIsoParametric(const KyrPLine& pline, bool& alongV) {
  alongV = pline.GetStartParam().GetU() == pline.GetEndParam().GetU();
  return alongV || pline.GetStartParam().GetV() == pline.GetEndParam().GetV();
}

}  // namespace

// Whether the curve is a circle: a circle, a p-circle of a plane whose axes are orthogonal and
// of one length, a p-line along a parallel of an elementary surface or along a meridian of a
// sphere or of a torus (a surface on such a host, a round, read as its host, whose parameters
// it has), an edge curve on such a reference.
bool KyrIsCircularCurve(const KyrCurve& curve) {
  const KyrCurve* carried = Carried(curve);
  if (!carried) return false;
  if (carried->IsATypeOf(KyrGeometricTypes::kCircle)) return true;
  if (carried->IsATypeOf(KyrGeometricTypes::kPCircle)) {
    const auto& pcircle = static_cast<const KyrPCircle&>(*carried);
    if (!dynamic_cast<const KyrPlane*>(pcircle.GetSurface())) return false;
    const KyrMathVector2D& a = pcircle.GetFirstAxis();
    const KyrMathVector2D& b = pcircle.GetSecondAxis();
    // Within the rounding of axes computed from a circle of space.
    constexpr double kRounding = 1.0e-12;
    const double size = a.SquareNorm();
    return std::fabs(a.Dot(b)) <= kRounding * size &&
           std::fabs(b.SquareNorm() - size) <= kRounding * size;
  }
  if (carried->IsATypeOf(KyrGeometricTypes::kPConic)) {
    // A circle of space whose angle is the parameter: half diameters orthogonal and of one
    // length, (u, v) as made (a whole turn of u moves no point).
    const auto& pconic = static_cast<const KyrPConic&>(*carried);
    const KyrMathVector& a = pconic.GetFirstAxis();
    const KyrMathVector& b = pconic.GetSecondAxis();
    constexpr double kRounding = 1.0e-12;
    const double size = a.SquareNorm();
    const double turns = pconic.GetMap(0, 2) / (2.0 * std::numbers::pi);
    return std::fabs(a.Dot(b)) <= kRounding * size &&
           std::fabs(b.SquareNorm() - size) <= kRounding * size && pconic.GetMap(0, 0) == 1.0 &&
           pconic.GetMap(0, 1) == 0.0 && pconic.GetMap(1, 0) == 0.0 &&
           pconic.GetMap(1, 1) == 1.0 && pconic.GetMap(1, 2) == 0.0 &&
           std::fabs(turns - std::round(turns)) <= kRounding;
  }
  if (!carried->IsATypeOf(KyrGeometricTypes::kPLine)) return false;
  const auto& pline = static_cast<const KyrPLine&>(*carried);
  const KyrSurface* surface = KyrSurfaceOnHost::ShapeOf(pline.GetSurface());
  bool alongV = false;
  if (!dynamic_cast<const KyrElementarySurface*>(surface) || !IsIsoParametric(pline, alongV))
    return false;
  return !alongV || dynamic_cast<const KyrSphere*>(surface) ||
         dynamic_cast<const KyrTorusSurface*>(surface);
}

// The circle that a circular curve runs along, read from its point and derivatives in the
// middle of its limits: the centre of curvature, and the unit normal C' x C'' that turns with
// the sense of the curve. False when the curve is degenerate there (a parallel of radius 0).
bool KyrGetCircleOfCurve(const KyrCurve& curve, KyrMathPoint& centre, KyrMathVector& normal) {
  if (!KyrIsCircularCurve(curve)) return false;
  KyrCrvLimits limits;
  curve.GetLimits(limits);
  const KyrCrvParam middle(0.5 * (limits.GetLow().GetParam() + limits.GetHigh().GetParam()));
  const KyrMathVector first = curve.EvalFirstDerivative(middle);
  const KyrMathVector second = curve.EvalSecondDerivative(middle);
  const KyrMathVector turn = first.Cross(second);
  const double norm = turn.Norm();
  const double curvature = second.Norm();
  if (norm == 0.0 || curvature == 0.0) return false;
  normal = turn * (1.0 / norm);
  centre = curve.EvalPoint(middle) + second * (first.SquareNorm() / (curvature * curvature));
  return true;
}

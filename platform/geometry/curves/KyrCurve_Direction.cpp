#include <algorithm>
#include <cmath>

#include "KyrCircle.h"
#include "KyrCircularCurve.h"
#include "KyrCone.h"
#include "KyrCurve.h"
#include "KyrCurveNearest.h"
#include "KyrEdgeCurve.h"
#include "KyrFilletSurface.h"
#include "KyrGeometricTypes.h"
#include "KyrLimitedCurve.h"
#include "KyrLine.h"
#include "KyrMathBox.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrTolerance.h"

namespace {

// The reference curve of an edge curve and the sign of its map (1 when `curve` is no edge
// curve); null when the edge curve holds no curve.
const KyrCurve* Carried(const KyrCurve& curve, double& sign) {
  sign = 1.0;
  const KyrCurve* carried = &curve;
  while (carried && carried->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
    const auto& edgeCurve = static_cast<const KyrEdgeCurve&>(*carried);
    const KyrCurve* reference = edgeCurve.GetReferenceCurve();
    if (!reference) return nullptr;
    if (edgeCurve.GetMap(1).GetScale() < 0.0) sign = -sign;
    carried = reference;
  }
  return carried;
}

// The p-line that `curve` is, or reads through edge curves (null for any other curve).
const KyrPLine* PLineOf(const KyrCurve& curve, double& sign) {
  const KyrCurve* carried = Carried(curve, sign);
  if (!carried || !carried->IsATypeOf(KyrGeometricTypes::kPLine)) return nullptr;
  return static_cast<const KyrPLine*>(carried);
}

// Whether the p-line follows one parameter of its surface: along v at a constant u
// (`alongV`), along u at a constant v otherwise.
bool IsIsoParametric(const KyrPLine& pline, bool& alongV) {
  alongV = pline.GetStartParam().GetU() == pline.GetEndParam().GetU();
  return alongV || pline.GetStartParam().GetV() == pline.GetEndParam().GetV();
}

// Gives the constant tangent of a straight curve (a line, a p-line on a plane, a p-line along a
// ruling of a cylinder or of a cone, an edge curve on such a reference, turned by its map) and
// answers true; false for any other curve.
bool StraightTangent(const KyrCurve& curve, KyrMathVector& tangent) {
  if (curve.IsATypeOf(KyrGeometricTypes::kLine)) {
    tangent = static_cast<const KyrLine&>(curve).GetVector();
    return true;
  }
  if (curve.IsATypeOf(KyrGeometricTypes::kPLine)) {
    const auto& pline = static_cast<const KyrPLine&>(curve);
    const KyrSurface* surface = pline.GetSurface();
    if (!surface) return false;
    bool alongV = false;
    const bool ruling = (dynamic_cast<const KyrCylinderSurface*>(surface) ||
                         dynamic_cast<const KyrCone*>(surface)) &&
                        IsIsoParametric(pline, alongV) && alongV;
    if (!ruling && !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
    tangent = pline.EvalFirstDerivative(KyrCrvParam());
    return true;
  }
  if (curve.IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
    const auto& edgeCurve = static_cast<const KyrEdgeCurve&>(curve);
    const KyrCurve* reference = edgeCurve.GetReferenceCurve();
    if (!reference || !StraightTangent(*reference, tangent)) return false;
    tangent *= edgeCurve.GetMap(1).GetScale();
    return true;
  }
  return false;
}

// Sign of the cosine of the angle between `a` and `b`; 0 when they are orthogonal within
// `angle` (radians) or either is null.
short SignOfCosine(const KyrMathVector& a, const KyrMathVector& b, double angle) {
  const double na = a.Norm();
  const double nb = b.Norm();
  if (na == 0.0 || nb == 0.0) return 0;
  const double cosine = a.Dot(b) / (na * nb);
  if (std::fabs(cosine) <= std::sin(angle)) return 0;
  return cosine > 0.0 ? 1 : -1;
}
// The 3D extent of `curve` over its limits (the diagonal of its box); the infinite length when
// the curve cannot tell its box.
double ExtentOf(const KyrCurve& curve) {
  KyrCrvLimits limits;
  curve.GetLimits(limits);
  KyrMathBox box;
  if (!curve.GetBoundingBox(limits, box) || box.IsEmpty())
    return curve.GetTolerance().GetInfiniteLength();
  return box.GetLow().DistanceTo(box.GetHigh());
}

// The parameter of `curve` nearest to `point` over its limits.
double NearestParam(const KyrCurve& curve, const KyrMathPoint& point) {
  KyrCrvLimits limits;
  curve.GetLimits(limits);
  double param = limits.GetLow().GetParam();
  KyrNearestOnCurve(curve, param, limits.GetHigh().GetParam(), point, param);
  return param;
}

// Two curves of any kind compared where they run along each other: at the quarter, the middle
// and the three quarters of the limits of the one of smaller extent, and at the points of the
// other nearest to them. 0 when one of these points is farther than `resolution` (the curves do
// not run along each other there), when the tangents are orthogonal within `angle` at one of
// them, or when their senses disagree.
short SameDirectionWhereTheyMeet(const KyrCurve& first, const KyrCurve& second, double resolution,
                                 double angle) {
  const bool swap = ExtentOf(second) < ExtentOf(first);
  const KyrCurve& sampled = swap ? second : first;
  const KyrCurve& searched = swap ? first : second;
  KyrCrvLimits limits;
  sampled.GetLimits(limits);
  short sense = 0;
  for (double ratio : {0.25, 0.5, 0.75}) {
    KyrCrvParam at;
    at.SetParam(ratio, limits.GetLow(), limits.GetHigh());
    const KyrMathPoint point = sampled.EvalPoint(at);
    const KyrCrvParam nearest(NearestParam(searched, point));
    if (searched.EvalPoint(nearest).DistanceTo(point) > resolution) return 0;
    const short here =
        SignOfCosine(sampled.EvalFirstDerivative(at), searched.EvalFirstDerivative(nearest), angle);
    if (here == 0 || (sense != 0 && here != sense)) return 0;
    sense = here;
  }
  return sense;
}

}  // namespace

short KyrCurve::IsSameDirection(const KyrCurve* other) const {
  if (!other) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (other == this) return 1;
  // A limited curve runs as its basis, with the basis's parameter.
  if (const auto* limited = dynamic_cast<const KyrLimitedCurve*>(this))
    return limited->GetBasis() ? limited->GetBasis()->IsSameDirection(other) : 0;
  if (const auto* limited = dynamic_cast<const KyrLimitedCurve*>(other))
    return limited->GetBasis() ? IsSameDirection(limited->GetBasis()) : 0;
  if (IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
    const short orientation = static_cast<const KyrEdgeCurve*>(this)->GetOrientation(other);
    if (orientation != 0) return orientation;
  }
  if (other->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) {
    const short orientation = static_cast<const KyrEdgeCurve*>(other)->GetOrientation(this);
    if (orientation != 0) return orientation;
  }
  const double angle = GetTolerance().GetAngleTolerance();
  KyrMathVector mine;
  KyrMathVector theirs;
  const bool straight = StraightTangent(*this, mine);
  const bool otherStraight = StraightTangent(*other, theirs);
  if (straight && otherStraight) return SignOfCosine(mine, theirs, angle);
  const bool circular = KyrIsCircularCurve(*this);
  const bool otherCircular = KyrIsCircularCurve(*other);
  if (circular && otherCircular) {
    // Two circles run along each other only about one axis.
    KyrMathPoint a, b;
    KyrMathVector na, nb;
    if (!KyrGetCircleOfCurve(*this, a, na) || !KyrGetCircleOfCurve(*other, b, nb)) return 0;
    const bool sameAxis = (b - a).Cross(na).Norm() <= GetTolerance().GetResolution();
    if (!sameAxis || na.Cross(nb).Norm() > std::sin(angle)) return 0;
    return SignOfCosine(na, nb, angle);
  }
  // A straight curve and a circle never run along each other.
  if ((straight && otherCircular) || (circular && otherStraight)) return 0;
  // Two p-lines of one surface run the same way when their steps in (u, v) do.
  double sign = 1.0, otherSign = 1.0;
  const KyrPLine* pline = PLineOf(*this, sign);
  const KyrPLine* otherPLine = PLineOf(*other, otherSign);
  if (pline && otherPLine && pline->GetSurface() &&
      pline->GetSurface() == otherPLine->GetSurface()) {
    const KyrSurParam& s1 = pline->GetStartParam();
    const KyrSurParam& e1 = pline->GetEndParam();
    const KyrSurParam& s2 = otherPLine->GetStartParam();
    const KyrSurParam& e2 = otherPLine->GetEndParam();
    const KyrMathVector step1((e1.GetU() - s1.GetU()) * sign, (e1.GetV() - s1.GetV()) * sign, 0);
    const KyrMathVector step2((e2.GetU() - s2.GetU()) * otherSign,
                              (e2.GetV() - s2.GetV()) * otherSign, 0);
    return SignOfCosine(step1, step2, angle);
  }
  // Any other pair: the tangents where the curves meet.
  return SameDirectionWhereTheyMeet(*this, *other, GetTolerance().GetResolution(), angle);
}

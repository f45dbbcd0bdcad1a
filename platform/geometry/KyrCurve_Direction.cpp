#include <cmath>

#include "KyrCircle.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrGeometricTypes.h"
#include "KyrLine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrTolerance.h"

namespace {
// Gives the constant tangent of a straight curve (a line, a p-line on a plane, an edge curve on
// such a reference, turned by its map) and answers true; false for any other curve.
bool StraightTangent(const KyrCurve& curve, KyrMathVector& tangent) {
  if (curve.IsATypeOf(KyrGeometricTypes::kLine)) {
    tangent = static_cast<const KyrLine&>(curve).GetVector();
    return true;
  }
  if (curve.IsATypeOf(KyrGeometricTypes::kPLine)) {
    const auto& pline = static_cast<const KyrPLine&>(curve);
    const KyrSurface* surface = pline.GetSurface();
    if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane)) return false;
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
}  // namespace

short KyrCurve::IsSameDirection(const KyrCurve* other) const {
  if (!other) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  if (other == this) return 1;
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
  if (StraightTangent(*this, mine) && StraightTangent(*other, theirs)) {
    return SignOfCosine(mine, theirs, angle);
  }
  if (IsATypeOf(KyrGeometricTypes::kCircle) && other->IsATypeOf(KyrGeometricTypes::kCircle)) {
    const auto* a = static_cast<const KyrCircle*>(this);
    const auto* b = static_cast<const KyrCircle*>(other);
    const KyrMathVector axis = b->GetCentre() - a->GetCentre();
    const bool sameAxis = axis.Cross(a->GetNormal()).Norm() <= GetTolerance().GetResolution();
    const short sign = SignOfCosine(a->GetNormal(), b->GetNormal(), angle);
    if (sameAxis && a->GetNormal().Cross(b->GetNormal()).Norm() <= std::sin(angle)) return sign;
  }
  KYR_NOT_YET_BUILT("KyrCurve::IsSameDirection for curves neither straight nor coaxial circles");
}

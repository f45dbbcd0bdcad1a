#include "KyrPLine.h"

#include <algorithm>

#include "KyrElementarySurface.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

KyrPLine::KyrPLine(KyrOrxContainer* container, KyrSurface* surface, const KyrSurParam& start,
                   const KyrSurParam& end)
    : KyrPCurve(container, surface), start_(start), end_(end) {}

KyrPLine::KyrPLine(KyrOrxContainer* container) : KyrPCurve(container, nullptr) {}

KYR_GEOMETRY_DEFINE_META(KyrPLine, KyrPCurve)

KyrSurParam KyrPLine::EvalParam(const KyrCrvParam& param) const {
  const double t = param.GetParam();
  return KyrSurParam((1.0 - t) * start_.GetU() + t * end_.GetU(),
                     (1.0 - t) * start_.GetV() + t * end_.GetV());
}

void KyrPLine::EvalParamFirstDerivative(const KyrCrvParam&, double& du, double& dv) const {
  du = end_.GetU() - start_.GetU();
  dv = end_.GetV() - start_.GetV();
}

void KyrPLine::GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const {
  covered = KyrSurLimits(EvalParam(limits.GetLow()), EvalParam(limits.GetHigh()));
}

void KyrPLine::GetLimits(KyrCrvLimits& limits) const {
  const double length = start_.GetPoint2D().DistanceTo(end_.GetPoint2D());
  // A p-line as long as the infinite length (the side of an unlimited plane) still reaches its
  // end point.
  const double reach = std::max(1.0, GetTolerance().GetInfiniteLength() / length);
  limits = KyrCrvLimits(KyrCrvParam(-reach), KyrCrvParam(reach));
}

bool KyrPLine::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const KyrSurface* surface = GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (surface->IsATypeOf(KyrGeometricTypes::kPlane)) {
    box = KyrMathBox(EvalPoint(limits.GetLow()), EvalPoint(limits.GetHigh()));
    return true;
  }
  const auto* elementary = dynamic_cast<const KyrElementarySurface*>(surface);
  // Along one parameter the p-line is an arc of a parallel or of a meridian, whose box is the
  // surface's box over the thin rectangle that the p-line covers.
  if (elementary && (start_.GetU() == end_.GetU() || start_.GetV() == end_.GetV())) {
    KyrSurLimits covered;
    GetSurLimits(limits, covered);
    return elementary->GetBoundingBox(covered, box);
  }
  KYR_NOT_YET_BUILT(
      "KyrPLine::GetBoundingBox (on a surface other than a plane or across both parameters)");
}

unsigned int KyrPLine::GetVolatileType() const { return KyrGeometricTypes::kPLine; }

KyrOrxObject* KyrPLine::NewSameType(KyrOrxContainer* container) const {
  return new KyrPLine(container);
}

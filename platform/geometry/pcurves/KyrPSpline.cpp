/*
 * Evaluates and bounds a p-curve whose shape is held wholly by its spline data, with two
 * coordinates per pole. Evaluation passes the parameter to that data, while the 3D box goes in two
 * stages: the poles give a (u, v) rectangle, and the surface gives a box over that rectangle. Such
 * a box holds the stretch but may be larger than it.
 */
#include "KyrPSpline.h"

#include <utility>

#include "KyrElementarySurface.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"

KyrPSpline::KyrPSpline(KyrOrxContainer* container, KyrSurface* surface, KyrSplineData data)
    : KyrPCurve(container, surface), data_(std::move(data)) {}

KyrPSpline::KyrPSpline(KyrOrxContainer* container) : KyrPCurve(container, nullptr) {}

KYR_GEOMETRY_DEFINE_META(KyrPSpline, KyrPCurve)

KyrSurParam KyrPSpline::EvalParam(const KyrCrvParam& param) const {
  double values[2];
  data_.Eval(param.GetParam(), 0, values);
  return KyrSurParam(values[0], values[1]);
}

void KyrPSpline::EvalParamFirstDerivative(const KyrCrvParam& param, double& du, double& dv) const {
  // Eval fills the buffer by rising order, two numbers each: values[0] and [1] are (u, v),
  // values[2] and [3] the first derivative. The buffer therefore needs 2 * (order + 1) places.
  double values[4];
  data_.Eval(param.GetParam(), 1, values);
  du = values[2];
  dv = values[3];
}

void KyrPSpline::EvalParamSecondDerivative(const KyrCrvParam& param, double& duu,
                                           double& dvv) const {
  double values[6];
  data_.Eval(param.GetParam(), 2, values);
  duu = values[4];
  dvv = values[5];
}

void KyrPSpline::GetSurLimits(const KyrCrvLimits& limits, KyrSurLimits& covered) const {
  double low[2], high[2];
  data_.PoleBox(limits.GetLow().GetParam(), limits.GetHigh().GetParam(), low, high);
  covered = KyrSurLimits(low[0], low[1], high[0], high[1]);
}

void KyrPSpline::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(data_.GetLow()), KyrCrvParam(data_.GetHigh()));
}

bool KyrPSpline::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  const KyrSurface* surface = GetSurface();
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrSurLimits covered;
  GetSurLimits(limits, covered);
  // Here the surface decides whether a box is told, and its answer is passed on.
  if (const auto* elementary = dynamic_cast<const KyrElementarySurface*>(surface))
    return elementary->GetBoundingBox(covered, box);
  if (surface->IsATypeOf(KyrGeometricTypes::kPlane)) {
    // A plane is affine in (u, v): the rectangle's image is the parallelogram of its corners.
    KyrMathBox result(surface->EvalPoint(covered.GetParamAt(0.0, 0.0)),
                      surface->EvalPoint(covered.GetParamAt(1.0, 1.0)));
    // Two opposite corners are not enough when the plane's directions are oblique to the axes.
    // With u along (1, 1) and v along (-1, 1), the unit rectangle's corners (0, 0) and (1, 1) map
    // to (0, 0) and (0, 2), a box of no width; the other two reach x = 1 and x = -1.
    result.AddInside(surface->EvalPoint(covered.GetParamAt(1.0, 0.0)));
    result.AddInside(surface->EvalPoint(covered.GetParamAt(0.0, 1.0)));
    box = result;
    return true;
  }
  return false;
}

void KyrPSpline::Reverse() {
  // Comes before the data is touched, so that a frozen p-spline keeps its direction.
  CheckModifiable("PSplineReverse");
  data_.Reverse();
  IsModified();
}

unsigned int KyrPSpline::GetVolatileType() const { return KyrGeometricTypes::kPSpline; }

KyrOrxObject* KyrPSpline::NewSameType(KyrOrxContainer* container) const {
  return new KyrPSpline(container);
}

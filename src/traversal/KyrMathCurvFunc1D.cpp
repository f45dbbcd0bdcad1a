// The signed curvature of a curve, whose zeros are its inflection points.

#include "KyrMathCurvFunc1D.h"

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrSoftwareConfiguration.h"

// The curve and the normal provider are kept as plain pointers, so both must outlive this function
// and its duplicates.
KyrMathCurvFunc1D::KyrMathCurvFunc1D(KyrSoftwareConfiguration* configuration,
                                     const KyrCurve* curve, unsigned char isSigned,
                                     const KyrMathNormalProvider* normals, short multiplier)
    : configuration_(configuration),
      curve_(curve),
      signed_(isSigned),
      normals_(normals),
      multiplier_(multiplier) {
  // This reference is given back by the destructor.
  if (configuration_) configuration_->AddRef();
}

KyrMathCurvFunc1D::KyrMathCurvFunc1D(const KyrMathCurvFunc1D& other)
    : KyrMathBasisFunctionX(other),
      configuration_(other.configuration_),
      curve_(other.curve_),
      signed_(other.signed_),
      normals_(other.normals_),
      multiplier_(other.multiplier_) {
  // A copy takes its own reference, because its destructor releases one as well.
  if (configuration_) configuration_->AddRef();
}

KyrMathCurvFunc1D::~KyrMathCurvFunc1D() {
  if (configuration_) configuration_->Release();
}

KyrMathBasisFunctionX* KyrMathCurvFunc1D::Duplicate() const { return new KyrMathCurvFunc1D(*this); }

double KyrMathCurvFunc1D::Eval(double t) const {
  if (!curve_) return 0.0;
  const KyrCrvParam param(t);
  const KyrMathVector first = curve_->EvalFirstDerivative(param);
  const KyrMathVector second = curve_->EvalSecondDerivative(param);
  const double speed = first.Norm();
  if (speed <= 0.0) return 0.0;
  // On a circle of radius 2 run by angle, C' and C'' both have length 2, so this gives 4 / 8 =
  // 0.5.
  const double curvature = first.Cross(second).Norm() / (speed * speed * speed);
  if (!signed_) return curvature;
  const KyrMathPoint point = curve_->EvalPoint(param);
  if (!normals_) return curvature;
  // This x axis is the normal used when the provider leaves its argument unset.
  KyrMathVector normal(1, 0, 0);
  normals_->GetNormal(point, normal);
  const double length = normal.Norm();
  const KyrMathVector across =
      length > 0.0 ? second - normal * (second.Dot(normal) / length) : second;
  const double turn = first.Cross(across).Dot(normal);
  // A turn of exactly 0 gives sign 0, so the signed result is 0 there even where the curvature is
  // not.
  const int sign = turn > 0.0 ? 1 : (turn < 0.0 ? -1 : 0);
  // A zero multiplier selects the unsigned value instead of wiping the result out.
  if (multiplier_ == 0) return curvature;
  return curvature * (multiplier_ * sign);
}

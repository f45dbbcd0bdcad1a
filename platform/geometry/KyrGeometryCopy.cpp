#include "KyrGeometryCopy.h"

#include <cmath>

#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

namespace {

// The number of periods `period` to add to `x` to bring it within [low, high]: 0 when it lies
// there already or the direction is not closed (`period` not above 0).
double PeriodsInto(double x, double low, double high, double period) {
  if (!(period > 0.0) || (x >= low && x <= high)) return 0.0;
  return std::floor((high - x) / period);
}

}  // namespace

void KyrGeometryCopy::ImageParams(const KyrMathTransformation2D* uv, const KyrSurParam* params,
                                  KyrSurParam* images, int count, const KyrSurface& image,
                                  const char* member) {
  if (count <= 0) return;
  for (int i = 0; i < count; ++i)
    images[i] = uv ? KyrSurParam(*uv * params[i].GetPoint2D()) : params[i];
  KyrSurLimits limits;
  image.GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // On a closed direction a parameter and that parameter a period away are one point: a map
  // between two parametrisations of one surface (the same sphere turned about its axis) may send
  // the curve a period beyond the limits, where its points are those a period back.
  const double periodU = image.IsClosedU() ? highU - lowU : 0.0;
  const double periodV = image.IsClosedV() ? highV - lowV : 0.0;
  const double shiftU = periodU * PeriodsInto(images[0].GetU(), lowU, highU, periodU);
  const double shiftV = periodV * PeriodsInto(images[0].GetV(), lowV, highV, periodV);
  for (int i = 0; i < count; ++i) {
    if (shiftU != 0.0 || shiftV != 0.0)
      images[i] = KyrSurParam(images[i].GetU() + shiftU, images[i].GetV() + shiftV);
    if (!limits.IsContaining(images[i])) {
      KYR_THROW(KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kPCurveOutsideSupport,
                                              member));
    }
  }
}

KyrSurParam KyrGeometryCopy::ImageParam(const KyrMathTransformation2D* uv, const KyrSurParam& param,
                                        const KyrSurface& image, const char* member) {
  KyrSurParam result;
  ImageParams(uv, &param, &result, 1, image, member);
  return result;
}

KyrSurface* KyrGeometryCopy::SupportImage(KyrCloneManager& manager, KyrSurface* support,
                                          const KyrMathTransformation2D*& uv) {
  uv = nullptr;
  if (!support) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return manager.ComputeUV(support, uv);
}

KyrSurface* KyrGeometryCopy::MovedSupport(KyrCloneManager& manager, KyrSurface* support,
                                          const KyrMathTransformation2D*& uv) {
  KyrSurface* image = SupportImage(manager, support, uv);
  return image == support && !uv ? nullptr : image;
}

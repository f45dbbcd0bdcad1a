#include "KyrGeometryCopy.h"

#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathTransformation2D.h"
#include "KyrOrxnull.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

KyrSurParam KyrGeometryCopy::ImageParam(const KyrMathTransformation2D* uv, const KyrSurParam& param,
                                        const KyrSurface& image, const char* member) {
  const KyrSurParam result = uv ? KyrSurParam(*uv * param.GetPoint2D()) : param;
  KyrSurLimits limits;
  image.GetLimits(limits);
  if (!limits.IsContaining(result)) {
    KYR_THROW(KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kPCurveOutsideSupport,
                                            member));
  }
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

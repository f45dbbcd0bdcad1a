#include "KyrGeometryCopy.h"

#include "KyrError.h"
#include "KyrGeometricObjectsInputError.h"
#include "KyrMathTransformation2D.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

KyrSurParam KyrGeometryCopy::ImageParam(const KyrMathTransformation2D* uv,
                                        const KyrSurParam& param, const KyrSurface& image,
                                        const char* member) {
  const KyrSurParam result = uv ? KyrSurParam(*uv * param.GetPoint2D()) : param;
  KyrSurLimits limits;
  image.GetLimits(limits);
  if (!limits.IsContaining(result)) {
    KYR_THROW(KyrGeometricObjectsInputError(KyrGeometricObjectsInputError::kPCurveOutsideSupport,
                                            member));
  }
  return result;
}

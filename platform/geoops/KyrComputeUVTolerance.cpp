/*
 * Turns a 3D tolerance into one in (u, v) through the lengths of the surface's first derivatives
 * at the point, leaving out a direction that hardly moves it.
 */
#include "KyrComputeUVTolerance.h"

#include <algorithm>

#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

void KyrComputeUVTolerance::KyrGetUVTolerance(const KyrSoftwareConfiguration*,
                                              const KyrSurface* surface, const KyrSurParam& param,
                                              double tolerance3D, double& toleranceUV, int& flagU,
                                              int& flagV) {
  toleranceUV = tolerance3D;
  flagU = 1;
  flagV = 1;
  if (!surface) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrMathVector du;
  KyrMathVector dv;
  surface->EvalFirstDerivatives(param, du, dv);
  const double normU = du.Norm();
  const double normV = dv.Norm();
  flagU = normU < tolerance3D ? 1 : 0;
  flagV = normV < tolerance3D ? 1 : 0;
  double scale = 0.0;
  if (!flagU) scale = std::max(scale, normU);
  if (!flagV) scale = std::max(scale, normV);
  // For a tolerance of 0.001 and norms 2 and 0.0005, only v is flagged and the result is 0.001 / 2
  // = 0.0005.
  if (scale > 0.0) toleranceUV = tolerance3D / scale;
}

/*
 * Makes splines only from valid data of the right dimension, 3 in space or 2 on a surface;
 * otherwise, or without a surface, gives null.
 */
#include "KyrBSplineCurve.h"
#include "KyrGeoFactory.h"
#include "KyrPSpline.h"
#include "KyrSplineData.h"

KyrBSplineCurve* KyrGeoFactory::CreateBSplineCurve(const KyrSplineData& data) {
  if (data.GetDimension() != 3 || !data.IsValid()) return nullptr;
  return new KyrBSplineCurve(this, data);
}

KyrPSpline* KyrGeoFactory::CreatePSpline(KyrSurface* surface, const KyrSplineData& data) {
  if (!surface || data.GetDimension() != 2 || !data.IsValid()) return nullptr;
  return new KyrPSpline(this, surface, data);
}

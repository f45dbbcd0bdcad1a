/*
 * Carries a point over to the image of its curve: ComputeW gives that image and a parameter map w,
 * and w applied to the old parameter gives the new one.
 */
#include "KyrCurve.h"
#include "KyrGeometryCopy.h"
#include "KyrPointOnCurve.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrPointOnCurve::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  if (!support_) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrMathTransformation1D w;
  KyrCurve* image = manager.ComputeW(support_, w);
  if (!image) return nullptr;
  return Answer(new KyrPointOnCurve(target, image, KyrCrvParam(w.Apply(param_.GetParam()))));
}

void KyrPointOnCurve::Move3D(KyrTransfoManager& manager) {
  if (!support_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrMathTransformation1D w;
  KyrCurve* image = manager.ComputeW(support_, w);
  // The same curve may come back with a map other than the identity; the parameter must then still
  // change.
  if (!image || (image == support_ && w.IsIdentity())) return;
  CheckModifiable("PointOnCurveMove3D");
  SetSupport(image, KyrCrvParam(w.Apply(param_.GetParam())));
  IsModified();
}

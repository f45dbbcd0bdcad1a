/*
 * Copies and moves a point on an edge curve by asking the manager for the images of its edge curve
 * and of each pair's curve, and by mapping each parameter through the 1D transformation that
 * ComputeW fills in. Clone builds a new point from the images, while Move3D gathers them first and
 * then rewrites this object.
 */
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrGeometryCopy.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

KyrIOrxObject* KyrPointOnEdgeCurve::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  KyrEdgeCurve* edgeCurve = ImageOf(manager, GetEdgeCurve());
  if (!edgeCurve) return nullptr;
  std::vector<KyrCurve*> curves;
  std::vector<KyrCrvParam> params;
  for (const Pair& pair : pairs_) {
    KyrMathTransformation1D w;
    KyrCurve* image = manager.ComputeW(pair.curve, w);
    if (!image) return nullptr;
    // The two images are obtained separately, so their link is checked again: each pair must lie
    // on a curve of the edge curve.
    if (!edgeCurve->HasCurve(image)) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    curves.push_back(image);
    params.emplace_back(w.Apply(pair.param.GetParam()));
  }
  return Answer(
      new KyrPointOnEdgeCurve(target, edgeCurve, GetNumberOfPairs(), curves.data(), params.data()));
}

void KyrPointOnEdgeCurve::Move3D(KyrTransfoManager& manager) {
  KyrEdgeCurve* edgeCurve = ImageOf(manager, GetEdgeCurve());
  if (!edgeCurve) return;
  std::vector<KyrCurve*> curves;
  std::vector<KyrMathTransformation1D> maps;
  bool changed = edgeCurve != GetEdgeCurve();
  for (const Pair& pair : pairs_) {
    KyrMathTransformation1D w;
    KyrCurve* image = manager.ComputeW(pair.curve, w);
    if (!image) return;
    if (!edgeCurve->HasCurve(image)) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    curves.push_back(image);
    maps.push_back(w);
    // A curve that is its own image still counts as changed when its parameter map is not the
    // identity.
    changed = changed || image != pair.curve || !w.IsIdentity();
  }
  if (!changed) return;
  CheckModifiable("PointOnEdgeCurveMove3D");
  // The returns for a missing or unrelated image all lie above, so they never leave the pairs
  // partly replaced.
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Hold(pairs_[i].curve, curves[i]);
    pairs_[i].param = KyrCrvParam(maps[i].Apply(pairs_[i].param.GetParam()));
  }
  // Derived from the first pair after its update, so that the image curve and the image parameter
  // go together.
  KyrCrvParam onEdgeCurve = GetParam();
  if (!pairs_.empty())
    edgeCurve->ConvertParam(pairs_[0].curve, pairs_[0].param, edgeCurve, onEdgeCurve);
  SetSupport(edgeCurve, onEdgeCurve);
  IsModified();
}

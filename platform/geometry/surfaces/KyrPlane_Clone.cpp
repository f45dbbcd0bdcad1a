#include "KyrGeometryCopy.h"
#include "KyrMathTransformation2D.h"
#include "KyrPlane.h"
#include "KyrTransfoManager.h"

using namespace KyrGeometryCopy;

namespace {
// The frame of the image of a plane: the image of the origin and the images of the directions
// divided by the ratio (unit again). The parameters, lengths, are multiplied by the ratio.
struct ImageFrame {
  KyrMathPoint origin;
  KyrMathVector first;
  KyrMathVector second;
};

ImageFrame FrameImage(const KyrTransfoManager& manager, const KyrMathPoint& origin,
                      const KyrMathVector& first, const KyrMathVector& second) {
  const KyrMathTransformation& t = *manager.GetMathTransformation();
  const double inverseRatio = 1.0 / manager.GetRatio();
  return {t * origin, (t * first) * inverseRatio, (t * second) * inverseRatio};
}

// The own limits of the image: the parameters are multiplied by the ratio `k`.
KyrSurLimits ScaledLimits(const KyrPlane& plane, double k) {
  if (!plane.HasOwnLimits()) return KyrSurLimits();
  KyrSurLimits limits;
  plane.GetLimits(limits);
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  return KyrSurLimits(k * lowU, k * lowV, k * highU, k * highV);
}

void RecordParameterMap(KyrTransfoManager& manager, const KyrPlane* plane) {
  const double k = manager.GetRatio();
  if (k != 1.0) manager.SetTransfoUV(plane, KyrMathTransformation2D(k, 0.0, 0.0, k, 0.0, 0.0));
}
}  // namespace

KyrIOrxObject* KyrPlane::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  auto* copy = new KyrPlane(target, origin_, first_, second_);
  copy->ownLimits_ = ownLimits_;
  return Answer(copy);
}

KyrIOrxObject* KyrPlane::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const ImageFrame frame = FrameImage(manager, origin_, first_, second_);
  auto* copy = new KyrPlane(target, frame.origin, frame.first, frame.second);
  copy->ownLimits_ = ScaledLimits(*this, manager.GetRatio());
  copy->IsModified();
  RecordParameterMap(manager, this);
  return Answer(copy);
}

void KyrPlane::Move3D(KyrTransfoManager& manager) {
  CheckModifiable("PlaneMove3D");
  const ImageFrame frame = FrameImage(manager, origin_, first_, second_);
  origin_ = frame.origin;
  first_ = frame.first;
  second_ = frame.second;
  normal_ = first_.Cross(second_);
  normal_.Normalize();
  ownLimits_ = ScaledLimits(*this, manager.GetRatio());
  IsModified();
  RecordParameterMap(manager, this);
}

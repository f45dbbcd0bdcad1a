/*
 * Copies a plane as it is, copies it through a transformation, or transforms it in place. Both
 * transforming methods take the new frame from one helper, then record how (u, v) changes under
 * the source plane, not under the copy.
 */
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
  // With ratio 2, the direction (1, 0, 0) has an image of length 2, and the factor 0.5 makes it
  // unit again.
  const double inverseRatio = 1.0 / manager.GetRatio();
  return {t * origin, (t * first) * inverseRatio, (t * second) * inverseRatio};
}

void RecordParameterMap(KyrTransfoManager& manager, const KyrPlane* plane) {
  const double k = manager.GetRatio();
  // With ratio 2, the point at (3, 4) is found at (6, 8) on the image. Ratio 1 leaves the
  // parameters alone, so no map is recorded.
  if (k != 1.0) manager.SetTransfoUV(plane, KyrMathTransformation2D(k, 0.0, 0.0, k, 0.0, 0.0));
}
}  // namespace

KyrIOrxObject* KyrPlane::Clone(KyrCloneManager& manager) {
  KyrGeoFactory* target = Target(manager);
  return target ? Answer(new KyrPlane(target, origin_, first_, second_)) : nullptr;
}

KyrIOrxObject* KyrPlane::CloneAndMove3D(KyrTransfoManager& manager) {
  KyrGeoFactory* target = Target(manager);
  if (!target) return nullptr;
  const ImageFrame frame = FrameImage(manager, origin_, first_, second_);
  auto* copy = new KyrPlane(target, frame.origin, frame.first, frame.second);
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
  // Computed from the moved directions, not moved itself: under a mirror the image of the old
  // normal would point opposite to first_ x second_.
  normal_ = first_.Cross(second_);
  normal_.Normalize();
  IsModified();
  RecordParameterMap(manager, this);
}

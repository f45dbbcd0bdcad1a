#pragma once

// Private helpers of the copies and moves of the geometric objects (the *_Clone.cpp files).

#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMapX.h"
#include "KyrMathTransformation1D.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"

class KyrMathTransformation2D;
class KyrSurParam;
class KyrSurface;

namespace KyrGeometryCopy {
/// The manager's target factory; null after a null report when it has none.
inline KyrGeoFactory* Target(KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  if (!target) KyrOrxnull(__FILE__, __LINE__);
  return target;
}

/// The manager's image of `object` as a `T`; null after a null report when `object` is null or
/// its image is missing or of another kind.
template <class T>
T* ImageOf(KyrCloneManager& manager, T* object) {
  if (!object) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  T* image = dynamic_cast<T*>(manager.ComputeImage(static_cast<KyrOrxObject*>(object)));
  if (!image) KyrOrxnull(__FILE__, __LINE__);
  return image;
}

/// The public interface of `copy`; null after a null report when it has none.
inline KyrIOrxObject* Answer(KyrOrxObject* copy) {
  KyrIOrxObject* itf = copy ? copy->GetInterface() : nullptr;
  if (!itf) KyrOrxnull(__FILE__, __LINE__);
  return itf;
}

/// The manager's image of `support`, the surface a (u, v) object lies on, with in `uv` its
/// parameter map (KyrCloneManager::ComputeUV); null after a null report when `support` is null,
/// and null when the manager gives no image (KyrGeometryCopy.cpp).
KyrSurface* SupportImage(KyrCloneManager& manager, KyrSurface* support,
                         const KyrMathTransformation2D*& uv);
/// SupportImage for a move in place: null as well when the image is `support` itself read the
/// same way, as the object then stays where it is (KyrGeometryCopy.cpp).
KyrSurface* MovedSupport(KyrCloneManager& manager, KyrSurface* support,
                         const KyrMathTransformation2D*& uv);

/// The image of the surface parameter `param` under `uv` (null: the identity), which must lie in
/// the limits of the image surface `image`, once brought by a whole number of periods into them
/// along a closed direction; else throws KyrGeometricObjectsInputError number 4
/// (kPCurveOutsideSupport) naming `member` (KyrGeometryCopy.cpp).
KyrSurParam ImageParam(const KyrMathTransformation2D* uv, const KyrSurParam& param,
                       const KyrSurface& image, const char* member);
/// The images of the `count` parameters `params` of one curve under `uv` into `images`, all
/// moved along each closed direction of `image` by the one whole number of periods that brings
/// the first into its limits, so that the curve stays in one piece; when they do not all fit
/// then (the first on a limit, the rest running on from the other one), by the number that
/// brings the lowest to the lower limit or above it, a rounding of 1e-12 of the period below a
/// period line counting as on it. An image within that rounding beyond a limit of a closed
/// direction goes onto the limit. Each must then lie in the limits, else the error of
/// ImageParam.
void ImageParams(const KyrMathTransformation2D* uv, const KyrSurParam* params,
                 KyrSurParam* images, int count, const KyrSurface& image, const char* member);

/// The parameter map `w` as a map of edge-curve members.
inline KyrMapX ToMapX(const KyrMathTransformation1D& w) {
  return KyrMapX(w.GetScale(), w.GetOffset());
}
}  // namespace KyrGeometryCopy

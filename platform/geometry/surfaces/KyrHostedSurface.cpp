#include "KyrHostedSurface.h"

#include "KyrCastCache.h"

namespace {

// The surface classes whose casts ShapeOf keeps (planes, cylinders, cones, spheres, tori ...).
constexpr int kShapeClasses = 8;

}  // namespace

// The intersections ask this of every surface they meet, nearly always of a few classes, so the
// casts are kept per thread.
KyrSurface* KyrSurfaceOnHost::ShapeOf(KyrSurface* surface) {
  thread_local KyrCastCache<KyrSurfaceOnHost, KyrSurface, kShapeClasses> hosted;
  if (auto* onHost = hosted.Cast(surface)) return onHost->GetHostSurface();
  return surface;
}

const KyrSurface* KyrSurfaceOnHost::ShapeOf(const KyrSurface* surface) {
  thread_local KyrCastCache<const KyrSurfaceOnHost, const KyrSurface, kShapeClasses> hosted;
  if (const auto* onHost = hosted.Cast(surface)) return onHost->GetHostSurface();
  return surface;
}

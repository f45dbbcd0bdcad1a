#include "KyrHostedSurface.h"

KyrSurface* KyrSurfaceOnHost::ShapeOf(KyrSurface* surface) {
  if (auto* hosted = dynamic_cast<KyrSurfaceOnHost*>(surface)) return hosted->GetHostSurface();
  return surface;
}

const KyrSurface* KyrSurfaceOnHost::ShapeOf(const KyrSurface* surface) {
  if (const auto* hosted = dynamic_cast<const KyrSurfaceOnHost*>(surface))
    return hosted->GetHostSurface();
  return surface;
}

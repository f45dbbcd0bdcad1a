/*
 * Places a point by evaluating a surface at a stored (u, v) pair. No coordinates are cached here,
 * so a change of the surface shows in the next GetMathPoint. Construction, Clear and destruction
 * change the surface link through Hold.
 */
#include "KyrPointOnSurface.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"
#include "KyrOrxnull.h"
#include "KyrSurface.h"

KyrPointOnSurface::KyrPointOnSurface(KyrOrxContainer* container, KyrSurface* surface,
                                     const KyrSurParam& param)
    : KyrPoint(container), param_(param) {
  Hold(surface_, surface);
}

KyrPointOnSurface::~KyrPointOnSurface() { Hold<KyrSurface>(surface_, nullptr); }

KYR_GEOMETRY_DEFINE_META(KyrPointOnSurface, KyrPoint)

KyrMathPoint KyrPointOnSurface::GetMathPoint() const {
  // A point without its surface still answers, with a default point after a null report, so the
  // result alone does not tell the two cases apart.
  if (!surface_) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrMathPoint();
  }
  return surface_->EvalPoint(param_);
}

unsigned int KyrPointOnSurface::GetVolatileType() const {
  return KyrGeometricTypes::kPointOnSurface;
}

KyrOrxObject* KyrPointOnSurface::NewSameType(KyrOrxContainer* container) const {
  return new KyrPointOnSurface(container);
}

void KyrPointOnSurface::Clear() {
  Hold<KyrSurface>(surface_, nullptr);
  KyrPoint::Clear();
}

/*
 * Gives the point on a surface its construction, meta object, type code and blank copies; holding
 * the surface and evaluating the position are left to KyrPointOnSupport.
 */
#include "KyrPointOnSurface.h"

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"

KyrPointOnSurface::KyrPointOnSurface(KyrOrxContainer* container, KyrSurface* surface,
                                     const KyrSurParam& param)
    : KyrPointOnSupport(container, surface, param) {}

KYR_GEOMETRY_DEFINE_META(KyrPointOnSurface, KyrPoint)

unsigned int KyrPointOnSurface::GetVolatileType() const {
  return KyrGeometricTypes::kPointOnSurface;
}

KyrOrxObject* KyrPointOnSurface::NewSameType(KyrOrxContainer* container) const {
  return new KyrPointOnSurface(container);
}

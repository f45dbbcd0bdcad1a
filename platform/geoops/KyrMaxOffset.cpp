/*
 * Answers whether a plane can be offset within the held limits. The run computes nothing:
 * CheckOffset requires it, then decides from the limits alone.
 */
#include "KyrMaxOffset.h"

#include "KyrGeometricTypes.h"
#include "KyrSurface.h"

KyrMaxOffset::KyrMaxOffset(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                           KyrSurface* surface, const KyrSurLimits& limits)
    : KyrGeoOperator(factory, configuration, "KyrMaxOffset"), surface_(surface), limits_(limits) {}

KyrMaxOffset::~KyrMaxOffset() = default;

void KyrMaxOffset::SetLimits(const KyrSurLimits& limits) {
  KyrSurLimits own;
  surface_->GetLimits(own);
  limits_ = limits;
  // Cutting to the surface's own range means asking for u in [0, 10] on a surface spanning [2, 20]
  // holds [2, 10].
  limits_.SetToIntersection(own);
  ResetRun();
}

int KyrMaxOffset::RunOperator() { return 0; }

// The distance is ignored, so 5 and -5 get the same answer.
bool KyrMaxOffset::CheckOffset(double /*offset*/) const {
  RequireRun("KyrMaxOffset::CheckOffset");
  // A plane is offset by any distance: its offset is the parallel plane.
  return !limits_.IsEmpty();
}

KyrMaxOffset* KyrCreateMaxOffset(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrSurface* surface, const KyrSurLimits& limits) {
  if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane))
    KyrGeoOperator::ThrowUnsupportedOperands("KyrCreateMaxOffset");
  return new KyrMaxOffset(factory, configuration, surface, limits);
}

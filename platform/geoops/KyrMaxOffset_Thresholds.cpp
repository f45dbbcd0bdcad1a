/*
 * Answers the threshold queries with constants, each one only after requiring a run and then a
 * plane.
 */
#include "KyrGeometricTypes.h"
#include "KyrMaxOffset.h"
#include "KyrSurface.h"

namespace {
// The thresholds are known for planes alone: they have none.
void RequirePlane(const KyrSurface* surface) {
  // Null is tested first, so a missing surface is refused like a non-plane instead of being
  // dereferenced.
  if (!surface || !surface->IsATypeOf(KyrGeometricTypes::kPlane))
    KyrGeoOperator::ThrowUnsupportedOperands("KyrMaxOffset");
}
}  // namespace

int KyrMaxOffset::GetPositiveFlag() const {
  RequireRun("KyrMaxOffset::GetPositiveFlag");
  RequirePlane(surface_);
  return 0;
}

int KyrMaxOffset::GetNegativeFlag() const {
  RequireRun("KyrMaxOffset::GetNegativeFlag");
  RequirePlane(surface_);
  return 0;
}

double KyrMaxOffset::GetPositiveThreshold() const {
  RequireRun("KyrMaxOffset::GetPositiveThreshold");
  RequirePlane(surface_);
  // Means no threshold rather than a zero distance; GetPositiveFlag answering 0 tells them apart.
  return 0.0;
}

double KyrMaxOffset::GetNegativeThreshold() const {
  RequireRun("KyrMaxOffset::GetNegativeThreshold");
  RequirePlane(surface_);
  return 0.0;
}

/*
 * Answers the self-intersection of a plane: the constructor refuses other surfaces, a run writes
 * zero counts, and the getters hand those out once a run has taken place.
 */
#include "KyrIntersectionAutoSurImp.h"

#include "KyrGeoOperatorsError.h"
#include "KyrPlane.h"

namespace {
constexpr const char* kCreator = "KyrCreateIntersectionAutoSur";
}  // namespace

KyrIntersectionAutoSurImp::KyrIntersectionAutoSurImp(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrSurface* surface)
    : KyrGeoOperator(factory, configuration, "KyrIntersectionAutoSurImp"), surface_(surface) {
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  // The null test has to come first: dynamic_cast turns a null pointer into null, so a missing
  // surface would otherwise be refused as an unsupported kind. A class derived from KyrPlane
  // passes.
  if (!dynamic_cast<KyrPlane*>(surface)) ThrowUnsupportedOperands(kCreator);
}

KyrIntersectionAutoSurImp::~KyrIntersectionAutoSurImp() = default;

void KyrIntersectionAutoSurImp::SetLimits(const KyrSurLimits& limits) {
  limits_ = limits;
  // Counts belong to the limits they were run with, so new limits call for a new Run before
  // reading.
  ResetRun();
}

// A plane is the image of an injective map of its parameters: it meets itself nowhere.
int KyrIntersectionAutoSurImp::RunOperator() {
  // The slots hold points, curves and surface pieces, in the order the getters index them.
  counts_[0] = counts_[1] = counts_[2] = 0;
  return 0;
}

int KyrIntersectionAutoSurImp::GetNumberOfPoints() const {
  RequireRun("GetNumberOfPoints");
  return counts_[0];
}

int KyrIntersectionAutoSurImp::GetNumberOfCurves() const {
  RequireRun("GetNumberOfCurves");
  return counts_[1];
}

int KyrIntersectionAutoSurImp::GetNumberOfSurfaces() const {
  RequireRun("GetNumberOfSurfaces");
  return counts_[2];
}

KyrIntersectionAutoSurImp* KyrCreateIntersectionAutoSur(KyrGeoFactory* factory,
                                                        KyrSoftwareConfiguration* configuration,
                                                        KyrSurface* surface) {
  return new KyrIntersectionAutoSurImp(factory, configuration, surface);
}

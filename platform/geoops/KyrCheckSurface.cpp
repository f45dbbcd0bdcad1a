#include "KyrCheckSurface.h"

#include "KyrError.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlanarGeometry.h"
#include "KyrNotYetBuilt.h"
#include "KyrSurface.h"

KyrCheckSurface::KyrCheckSurface(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                 KyrSurface* surface)
    : KyrGeoOperator(factory, configuration, "KyrCheckSurface", kKyrGeoSkillAdvanced),
      surface_(surface) {
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateCheckSurface");
}

KyrCheckSurface::~KyrCheckSurface() {
  for (KyrError* error : errors_) delete error;
}

KyrCheckSurface* KyrCreateCheckSurface(KyrGeoFactory* factory,
                                       KyrSoftwareConfiguration* configuration,
                                       KyrSurface* surface) {
  return new KyrCheckSurface(factory, configuration, surface);
}

void KyrCheckSurface::SetAdvancedMode(bool on) {
  advanced_ = on;
  ResetRun();
}

int KyrCheckSurface::RunOperator() {
  for (KyrError* error : errors_) delete error;
  errors_.clear();
  // The platform's elementary surfaces are refused by their creators and readers when their
  // definition is not sound (an axis system not orthonormal, radii or angle out of range): like a
  // plane, they hold no error to find.
  if (!KyrGeoIsExactGeometry(surface_)) KYR_NOT_YET_BUILT("KyrCheckSurface::RunOperator");
  return 0;
}

int KyrCheckSurface::GetNumberOfErrors() const {
  RequireRun("KyrCheckSurface::GetNumberOfErrors");
  return static_cast<int>(errors_.size());
}

std::vector<KyrError*> KyrCheckSurface::TakeErrors() {
  RequireRun("KyrCheckSurface::TakeErrors");
  std::vector<KyrError*> taken;
  taken.swap(errors_);
  return taken;
}

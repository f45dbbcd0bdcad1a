/*
 * Passes a curve of exact geometry with an empty error list and ends in KYR_NOT_YET_BUILT for
 * other curves. Setting limits or a mode resets the run, and both readers require one, so Run must
 * follow the last setting.
 */
#include "KyrCheckCurve.h"

#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoPlanarGeometry.h"
#include "KyrNotYetBuilt.h"

KyrCheckCurve::KyrCheckCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                             KyrCurve* curve)
    : KyrGeoOperator(factory, configuration, "KyrCheckCurve", kKyrGeoSkillAdvanced), curve_(curve) {
  if (!factory || !curve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateCheckCurve");
}

KyrCheckCurve::~KyrCheckCurve() {
  for (KyrError* error : errors_) delete error;
}

KyrCheckCurve* KyrCreateCheckCurve(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   KyrCurve* curve) {
  return new KyrCheckCurve(factory, configuration, curve);
}

void KyrCheckCurve::SetEdgeCurveLimits(KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end) {
  start_ = start;
  end_ = end;
  ResetRun();
}

void KyrCheckCurve::SetAdvancedMode(bool on) {
  advanced_ = on;
  ResetRun();
}

void KyrCheckCurve::SetErrorsOnly(bool on) {
  errorsOnly_ = on;
  ResetRun();
}

int KyrCheckCurve::RunOperator() {
  // Errors still held from an earlier run are deleted here; those handed out by TakeErrors are no
  // longer in the list.
  for (KyrError* error : errors_) delete error;
  errors_.clear();
  if (!KyrGeoIsExactGeometry(curve_)) KYR_NOT_YET_BUILT("KyrCheckCurve::RunOperator");
  return 0;
}

int KyrCheckCurve::GetNumberOfErrors() const {
  RequireRun("KyrCheckCurve::GetNumberOfErrors");
  return static_cast<int>(errors_.size());
}

std::vector<KyrError*> KyrCheckCurve::TakeErrors() {
  RequireRun("KyrCheckCurve::TakeErrors");
  std::vector<KyrError*> taken;
  // The swap empties errors_, so neither the destructor nor a later run deletes what the caller
  // now owns.
  taken.swap(errors_);
  return taken;
}

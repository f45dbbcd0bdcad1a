// The inflection-points operator object: what it holds and the access to its results.

#include "KyrInflectionPointsCurve.h"

#include "KyrCurve.h"
#include "KyrGeometry.h"
#include "KyrMathSetOfPointsND.h"
#include "KyrSoftwareConfiguration.h"

KyrInflectionPointsCurveImp::KyrInflectionPointsCurveImp(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrCurve* curve,
                                                         const KyrInflectionPointsLimits& limits)
    : KyrInflectionPointsCurve(factory, configuration),
      configuration_(configuration),
      curve_(curve),
      limits_(limits.limits),
      tolerance_(limits.tolerance),
      results_(new KyrMathSetOfPointsND(1)) {
  // The operator takes its own reference on each input, matched by the Release calls in the
  // destructor; either pointer may be null.
  if (configuration_) configuration_->AddRef();
  if (curve_) curve_->AddRef();
}

KyrInflectionPointsCurveImp::~KyrInflectionPointsCurveImp() {
  if (configuration_) configuration_->Release();
  if (curve_) curve_->Release();
  // Not set by the constructor, so it is still null here unless something assigned it later,
  // together with a reference to give back.
  if (secondGeometry_) secondGeometry_->Release();
  // The result set is owned outright, not counted, hence delete instead of Release.
  delete results_;
}

int KyrInflectionPointsCurveImp::GetNumberOfInflectionPoints() const {
  return results_ ? results_->GetNumberOfPoints() : 0;
}

int32_t KyrInflectionPointsCurveImp::GetInflectionPoint(int index, double& point) const {
  // Without points the call returns the failure code 0x80004005 and leaves `point` untouched, so
  // check the result before reading it.
  if (!results_ || results_->GetNumberOfPoints() == 0) return static_cast<int32_t>(0x80004005u);
  // `index` is passed on as given; each point is read through its coordinate 1 alone.
  point = results_->GetCoord(index, 1);
  return 0;
}

KyrInflectionPointsCurve* KyrCreateInflectionPointsCurve(KyrGeoFactory* factory,
                                                         KyrSoftwareConfiguration* configuration,
                                                         KyrCurve* curve,
                                                         const KyrInflectionPointsLimits& limits) {
  return new KyrInflectionPointsCurveImp(factory, configuration, curve, limits);
}

/*
 * Decides whether two positions on one surface lie within a tolerance of each other in space. Two
 * points on surface are first reduced to their shared surface and their parameters, so both
 * constructors leave the same state and one run serves them. The run evaluates the surface at both
 * parameters and compares the straight distance between the results, not a path along the surface.
 * The answer is kept, and the first reading computes it when no run has taken place.
 */
#include "KyrConfusionPtOnSurPtOnSur.h"

#include <algorithm>

#include "KyrGeoOperatorsError.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"

namespace {
constexpr const char* kCreator = "KyrCreateConfusion";

// Surfaces are compared by pointer, so points on two equal surfaces held as separate objects are
// refused too, as is a point that has no surface.
KyrSurface* CommonSurface(const KyrPointOnSurface* point1, const KyrPointOnSurface* point2) {
  if (!point1 || !point2 || !point1->GetSurface() || point1->GetSurface() != point2->GetSurface())
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  return point1->GetSurface();
}
}  // namespace

// surface_ is declared before params_ in the class, so CommonSurface runs first and throws on a
// null point before GetSurParam is called on it. Keep that member order.
KyrConfusionPtOnSurPtOnSur::KyrConfusionPtOnSurPtOnSur(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrPointOnSurface* point1,
                                                       KyrPointOnSurface* point2, double tolerance,
                                                       int skill)
    : KyrGeoOperator(factory, configuration, "KyrConfusionPtOnSurPtOnSur", skill),
      surface_(CommonSurface(point1, point2)),
      params_{point1->GetSurParam(), point2->GetSurParam()},
      tolerance_(std::max(tolerance, 0.0)) {
  if (!factory) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
}

KyrConfusionPtOnSurPtOnSur::KyrConfusionPtOnSurPtOnSur(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrSurParam& param1,
    const KyrSurParam& param2, KyrSurface* surface, double tolerance, int skill)
    : KyrGeoOperator(factory, configuration, "KyrConfusionPtOnSurPtOnSur", skill),
      surface_(surface),
      params_{param1, param2},
      tolerance_(std::max(tolerance, 0.0)) {
  if (!factory || !surface)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
}

KyrConfusionPtOnSurPtOnSur::~KyrConfusionPtOnSurPtOnSur() = default;

KyrConfusionPtOnSurPtOnSur* KyrCreateConfusion(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPointOnSurface* point1, KyrPointOnSurface* point2,
                                               double tolerance, int skill) {
  return new KyrConfusionPtOnSurPtOnSur(factory, configuration, point1, point2, tolerance, skill);
}

KyrConfusionPtOnSurPtOnSur* KyrCreateConfusion(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               const KyrSurParam& param1, const KyrSurParam& param2,
                                               KyrSurface* surface, double tolerance, int skill) {
  return new KyrConfusionPtOnSurPtOnSur(factory, configuration, param1, param2, surface, tolerance,
                                        skill);
}

// The limit itself counts as confused: positions 0.5 apart are confused at tolerance 0.5 but not
// at 0.4, and a tolerance of 0 still accepts coinciding positions.
int KyrConfusionPtOnSurPtOnSur::RunOperator() {
  confused_ =
      surface_->EvalPoint(params_[0]).DistanceTo(surface_->EvalPoint(params_[1])) <= tolerance_;
  return 0;
}

bool KyrConfusionPtOnSurPtOnSur::GetConfusion() {
  if (!HasRun()) Run();
  return confused_;
}

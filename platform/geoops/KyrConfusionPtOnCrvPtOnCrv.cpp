/*
 * Decides whether two points count as one, either because they are the same object or because
 * their positions are no farther apart than the tolerance. The answer is computed on the first
 * request if Run has not been called, then kept.
 */
#include "KyrConfusionPtOnCrvPtOnCrv.h"

#include <algorithm>

#include "KyrCurve.h"
#include "KyrGeoOperatorsError.h"
#include "KyrPoint.h"

// A negative tolerance is raised to 0, which leaves only the same object or exactly equal
// positions as confused.
KyrConfusionPtOnCrvPtOnCrv::KyrConfusionPtOnCrvPtOnCrv(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrPoint* point1, KyrPoint* point2,
                                                       KyrCurve* curve, double tolerance, int skill)
    : KyrGeoOperator(factory, configuration, "KyrConfusionPtOnCrvPtOnCrv", skill),
      points_{point1, point2},
      curve_(curve),
      tolerance_(std::max(tolerance, 0.0)) {
  if (!factory || !point1 || !point2 || !curve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateConfusion");
}

KyrConfusionPtOnCrvPtOnCrv::~KyrConfusionPtOnCrvPtOnCrv() = default;

KyrConfusionPtOnCrvPtOnCrv* KyrCreateConfusion(KyrGeoFactory* factory,
                                               KyrSoftwareConfiguration* configuration,
                                               KyrPoint* point1, KyrPoint* point2, KyrCurve* curve,
                                               double tolerance, int skill) {
  return new KyrConfusionPtOnCrvPtOnCrv(factory, configuration, point1, point2, curve, tolerance,
                                        skill);
}

int KyrConfusionPtOnCrvPtOnCrv::RunOperator() {
  // Identity is tested first and skips the distance. The bound is inclusive: with tolerance 0.5,
  // points exactly 0.5 apart are confused.
  confused_ = points_[0] == points_[1] ||
              points_[0]->GetMathPoint().DistanceTo(points_[1]->GetMathPoint()) <= tolerance_;
  return 0;
}

bool KyrConfusionPtOnCrvPtOnCrv::GetConfusion() {
  // This getter starts the run itself instead of raising an error when none was made, which is why
  // it is not const.
  if (!HasRun()) Run();
  return confused_;
}

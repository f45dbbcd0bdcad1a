#include "KyrGeoTools.h"

#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrConfusionPtOnSurPtOnSur.h"
#include "KyrGeoOperatorsError.h"

namespace {
// The answer of a confusion operator, which is released whatever happens.
template <class Confusion>
bool AnswerOf(Confusion* confusion) {
  bool confused = false;
  try {
    confused = confusion->GetConfusion();
  } catch (...) {
    confusion->Remove();
    throw;
  }
  confusion->Remove();
  return confused;
}
}  // namespace

bool KyrGeoTools::KyrGetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                  KyrPoint* point1, KyrPoint* point2, KyrCurve* curve,
                                  double tolerance) {
  // The question is asked for every edge of the faces the engine flattens: the answer is
  // computed without making and releasing an operator for it (the operator answers the same).
  (void)configuration;
  if (!factory || !point1 || !point2 || !curve)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateConfusion");
  return KyrConfusionPtOnCrvPtOnCrv::Answer(point1, point2, curve, tolerance);
}

bool KyrGeoTools::KyrGetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                  const KyrSurParam& param1, const KyrSurParam& param2,
                                  KyrSurface* surface, double tolerance) {
  return AnswerOf(KyrCreateConfusion(factory, configuration, param1, param2, surface, tolerance,
                                     kKyrGeoSkillBasic));
}

bool KyrGeoTools::GetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               KyrPoint* point1, KyrPoint* point2, KyrCurve* curve,
                               double tolerance) {
  return KyrGetConfusion(factory, configuration, point1, point2, curve, tolerance);
}

bool KyrGeoTools::GetConfusion(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                               const KyrSurParam& param1, const KyrSurParam& param2,
                               KyrSurface* surface, double tolerance) {
  return KyrGetConfusion(factory, configuration, param1, param2, surface, tolerance);
}

#include "KyrGeoTools.h"

#include "KyrConfusionPtOnCrvPtOnCrv.h"
#include "KyrConfusionPtOnSurPtOnSur.h"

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
  return AnswerOf(KyrCreateConfusion(factory, configuration, point1, point2, curve, tolerance,
                                     kKyrGeoSkillBasic));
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

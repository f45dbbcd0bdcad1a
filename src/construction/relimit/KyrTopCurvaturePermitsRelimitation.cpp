/*
 * Compares two signed curvatures with a margin built from the factory's tolerances. The level
 * picks one of three tests, tried from newest to oldest, and a debug variable can force the
 * newest. The comparisons are strict, so a curvature exactly on its threshold gives false.
 */
#include "KyrTopCurvaturePermitsRelimitation.h"

#include <algorithm>
#include <cstdio>

#include "KyrEnvironment.h"
#include "KyrGeoFactory.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"

namespace {
// The debug switch forcing the level-2 condition, read once when debugging is available.
bool ForcedLevel2() {
  static KyrReadOnce<bool> forcedOnce;
  const bool forced = forcedOnce.Get([] {
    // This answer is kept too, so a later change of the variable has no effect.
    if (!KyrOrxDebugAvailable()) return false;
    const char* text = KyrGetEnv("KyrMinPropagCriterionStep");
    int value = 0;
    return text != nullptr && std::sscanf(text, "%d", &value) == 1 && value == 2;
  });
  return forced;
}
}  // namespace

bool KyrTopCurvaturePermitsRelimitation(const KyrSoftwareConfiguration* configuration, double c1,
                                        double c2, const KyrGeoFactory* factory) {
  if (factory == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const int level =
      configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double r0 = tolerance.GetResolution();
  const double r2 = 1.0 / tolerance.GetInfiniteLength();

  if (level >= KyrOrxVersionLevel_MinimalPropagationStoppingConditionLevel2 || ForcedLevel2()) {
    return c1 - c2 > 2.0 * r2;
  }
  if (level >= KyrOrxVersionLevel_Fillet_MinPropagCriteriumStabilization) {
    // With r0 = r2 = 0.001, c2 = 2 needs c1 > 2.004, while c2 = 0.5 falls back on r2 and needs c1
    // > 0.501.
    return c1 > r2 && c1 > std::max(r2, r0 * c2 * c2) + c2;
  }
  const double a = tolerance.GetModelSize();
  const double b = tolerance.GetResolution();
  const double t = tolerance.GetResolution();
  return c1 > b / a && c1 > (t * c2 + 1.0) * c2;
}

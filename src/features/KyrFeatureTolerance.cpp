/*
 * Widens length comparisons by a share of the larger magnitude plus a resolution, so that long
 * lengths get a proportional slack and lengths near zero still get the resolution.
 */
#include "KyrFeatureTolerance.h"

#include <algorithm>
#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrTolerance.h"

namespace {
double LengthResolution(KyrGeoFactory* factory) {
  return factory ? factory->GetTolerance().GetResolution()
                 : KyrTolerance::Default().GetResolution();
}
double Relative() { return KyrTolerance::Default().GetEpsgForRelativeTest(); }
}  // namespace

bool KyrFeatureTolerance::AreEqual(double a, double b, KyrGeoFactory* factory) {
  return std::fabs(a - b) <=
         std::max(std::fabs(a), std::fabs(b)) * Relative() + LengthResolution(factory);
}

bool KyrFeatureTolerance::IsPositive(double x, KyrGeoFactory* factory) {
  // The test is strict: an x equal to the slack is not positive.
  return x > std::max(0.0, std::fabs(x)) * Relative() + LengthResolution(factory);
}

/*
 * Keeps parameter intervals ordered and cuts them against a face and its surface along one surface
 * parameter.
 */
#include "KyrCrvLimits.h"

#include <algorithm>

#include "KyrOrxnull.h"
#include "KyrSurLimits.h"

KyrCrvLimits::KyrCrvLimits(const KyrCrvParam& first, const KyrCrvParam& second, int verification) {
  if (second < first) {
    // The report does not replace the ordering: (5, 2) still becomes [2, 5].
    if (verification == kVerifyOrder) KyrOrxnull(__FILE__, __LINE__);
    low_ = second;
    high_ = first;
  } else {
    low_ = first;
    high_ = second;
  }
}

bool KyrCrvLimits::IsContaining(const KyrCrvParam& param, double tolerance) const {
  const double t = param.GetParam();
  // Both ends count as inside, and a negative tolerance narrows the interval.
  return t >= low_.GetParam() - tolerance && t <= high_.GetParam() + tolerance;
}

bool KyrCrvLimits::GetEquivalentLimits(const KyrSurLimits& faceLimits,
                                       const KyrSurLimits& surfaceLimits, int isoKind,
                                       KyrCrvLimits& equivalent) const {
  if (faceLimits.IsEmpty() || (isoKind != 1 && isoKind != 2)) return false;
  // The range of the running parameter over the face, within the surface, within the curve.
  auto range = [isoKind](const KyrSurLimits& limits, double& low, double& high) {
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits.GetExtremities(lowU, lowV, highU, highV);
    low = isoKind == 1 ? lowU : lowV;
    high = isoKind == 1 ? highU : highV;
  };
  double low = 0.0, high = 0.0;
  range(faceLimits, low, high);
  if (!surfaceLimits.IsEmpty()) {
    double surfaceLow = 0.0, surfaceHigh = 0.0;
    range(surfaceLimits, surfaceLow, surfaceHigh);
    // Each cut raises the low end or lowers the high end: face [0, 5], surface [1, 4] and curve
    // [2, 10] leave [2, 4].
    low = std::max(low, surfaceLow);
    high = std::min(high, surfaceHigh);
  }
  low = std::max(low, low_.GetParam());
  high = std::min(high, high_.GetParam());
  // Ranges that only touch pass as a single parameter; crossed ends must stop here, since the
  // constructor would reorder them into a false interval.
  if (low > high) return false;
  equivalent = KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
  return true;
}

/*
 * Widens the parametric limits of a surface to rounded decimal values. The first function turns
 * the factory's resolution into a margin and a decimal exponent, and the second moves the four
 * extremities outwards with them, then accepts or refuses each one separately.
 */
#include "KyrGeoFactory.h"
#include "KyrMathTools.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"

int KyrSubdBooleanOperators::GetDiscretizationTolerance(KyrGeoFactory* factory, double& tolerance,
                                                        int flag) {
  tolerance = 0.0;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  double power = 1.0;
  const int exponent = KyrMathTools::GetExponentOfTen(1.1 * factory->GetResolution(), power);
  if (flag == 1) {
    // The margin is half a unit of the returned exponent: a power of 0.001 with exponent -3 gives
    // 5e-9 and -8.
    tolerance = power * 5e-6;
    return exponent - 5;
  }
  tolerance = power * 5e-7;
  return exponent - 6;
}

// The new limits are taken only when they widen the old ones and stay strictly inside the
// maximal limits, so that callers may round limits of a face without ever cutting it.
void KyrSubdBooleanOperators::DiscretizeSurLimitsRespectingMaxLimits(KyrSurface& surface,
                                                                     KyrSurLimits& limits,
                                                                     unsigned char flag) {
  KyrGeoFactory* factory = surface.GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  double s = 0.0;
  const int n = GetDiscretizationTolerance(factory, s, flag == 1 ? 1 : 0);
  auto round = [n](double x) { return KyrMathTools::RoundBaseOfTen(x, n); };
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  double newLowU = lowU, newLowV = lowV, newHighU = highU, newHighV = highV;
  if (flag != 1) {
    // Rounding to the nearest can move a value inwards by up to s; the 0.8 s before and 0.2 s
    // after make up for it. With s = 0.5 and n = 0, a low limit of 3.4 becomes 3.0, then 2.9.
    const double m = 0.8 * s;
    newLowU = round(lowU - m) - 0.2 * s;
    newLowV = round(lowV - m) - 0.2 * s;
    newHighU = round(highU + m) + 0.2 * s;
    newHighV = round(highV + m) + 0.2 * s;
  } else {
    const double t = factory->GetTolerance().GetParametricMargin();
    // A closed direction keeps its old limits.
    if (!surface.IsClosedU()) {
      newLowU = 2.0 * round(lowU * 0.5 - s + t);
      newHighU = 2.0 * round(highU * 0.5 + s - t);
    }
    if (!surface.IsClosedV()) {
      newLowV = 2.0 * round(lowV * 0.5 - s + t);
      newHighV = 2.0 * round(highV * 0.5 + s - t);
    }
  }
  KyrSurLimits maximal;
  surface.GetLimits(maximal);
  double maxLowU = 0, maxLowV = 0, maxHighU = 0, maxHighV = 0;
  maximal.GetExtremities(maxLowU, maxLowV, maxHighU, maxHighV);
  // A low limit of 0.2 rounded to 0.1 stays 0.2 when the maximal limit is 0.1 too.
  const double u0 = (lowU >= newLowU && newLowU > maxLowU) ? newLowU : lowU;
  const double v0 = (lowV >= newLowV && newLowV > maxLowV) ? newLowV : lowV;
  const double u1 = (newHighU >= highU && maxHighU > newHighU) ? newHighU : highU;
  const double v1 = (newHighV >= highV && maxHighV > newHighV) ? newHighV : highV;
  limits.SetExtremities(u0, v0, u1, v1);
}

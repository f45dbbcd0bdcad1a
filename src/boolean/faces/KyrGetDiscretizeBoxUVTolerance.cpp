/*
 * Splits 1.1 times the resolution into mantissa and decimal exponent, then scales both.
 */
#include "KyrGetDiscretizeBoxUVTolerance.h"

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrTolerance.h"

int GetDiscretizeBoxUVTolerance(const KyrGeoFactory* factory, double& tolerance, int fine) {
  const double resolution =
      factory ? factory->GetResolution() : KyrTolerance::Default().GetResolution();
  const double value = 1.1 * resolution;
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  double mantissa = value / std::pow(10.0, exponent);
  // Rounding in log10 or pow can push the mantissa just outside [1, 10).
  if (mantissa >= 10.0) {
    mantissa /= 10.0;
    ++exponent;
  } else if (mantissa < 1.0) {
    mantissa *= 10.0;
    --exponent;
  }
  // Resolution 1e-3, fine: 1.1 and -3 give 5.5e-6 and -8.
  tolerance = fine ? mantissa * 5e-6 : mantissa * 5e-7;
  return fine ? exponent - 5 : exponent - 6;
}

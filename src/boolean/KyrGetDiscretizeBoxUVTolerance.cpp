/*
 * Turns the resolution into a scaled mantissa and a decimal exponent; with r = 0.001 and no
 * `fine`, 1.1 r is 1.1 x 10^-3, which gives a tolerance of 5.5e-7 and the answer -9.
 */
#include "KyrGetDiscretizeBoxUVTolerance.h"

#include <cmath>

#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrTolerance.h"

int GetDiscretizeBoxUVTolerance(KyrGeoFactory* factory, double& tolerance, unsigned char fine) {
  const double r =
      factory ? factory->GetTolerance().GetResolution() : KyrGetDefaultTolerance().GetResolution();
  const double value = 1.1 * r;
  // The resolution must be above zero, since the logarithm has no finite value there.
  int exponent = static_cast<int>(std::floor(std::log10(value)));
  double mantissa = value / std::pow(10.0, exponent);
  // Rounding in log10 or pow can leave the mantissa just outside 1 to 10; one step brings it back
  // and keeps the exponent in line.
  if (mantissa >= 10.0) {
    mantissa /= 10.0;
    ++exponent;
  } else if (mantissa < 1.0) {
    mantissa *= 10.0;
    --exponent;
  }
  tolerance = mantissa * (fine ? 5.0e-6 : 5.0e-7);
  return fine ? exponent - 5 : exponent - 6;
}

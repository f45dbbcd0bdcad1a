/*
 * Makes a factory whose resolution is the default one multiplied by the scale of the requested
 * category; the other tolerances stay as KyrTolerance constructs them.
 */
#include "KyrCreateOrxContainer.h"

#include "KyrGeoFactory.h"
#include "KyrOrxScaleValue.h"
#include "KyrTolerance.h"

int IsKyrOrxScaleCategoryAllowed(int category) { return category >= 0 && category <= 6 ? 2 : 0; }

KyrGeoFactory* KyrCreateOrxContainer(int category) {
  if (IsKyrOrxScaleCategoryAllowed(category) < 2) return nullptr;
  KyrTolerance tolerance;
  tolerance.SetResolution(KyrTolerance::kDefaultResolution *
                          KyrConvertScaleCategoryToScale(category));
  return new KyrGeoFactory(tolerance);
}

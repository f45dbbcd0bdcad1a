/*
 * Converts between scales and power-of-ten categories, and keeps the process-wide scenario values
 * that the test hooks set.
 */
#include "KyrOrxScaleValue.h"

#include <cmath>

namespace {
bool scaleActivated = false;
double targetScale = 0.0;
}  // namespace

bool IsOrxScaleValue_Activated() { return scaleActivated; }

int ReadKyrOrxScaleCategoryEnvValue(double& scale) {
  scale = targetScale;
  return scale > 0.0 ? KyrConvertScaleToScaleCategory(scale) : 0;
}

int KyrConvertScaleToScaleCategory(double scale) {
  // The negated test also catches NaN.
  if (!(scale > 0.0)) return 0;
  // Rounding is done on the logarithm: 4.0 gives 0.602, rounds to 1 and lands in category 4.
  return static_cast<int>(std::lround(std::log10(scale))) + 3;
}

double KyrConvertScaleCategoryToScale(int category) { return std::pow(10.0, category - 3); }

void KyrOrxScaleValueHooks::SetActivated(bool on) { scaleActivated = on; }
void KyrOrxScaleValueHooks::SetTargetScale(double scale) { targetScale = scale; }

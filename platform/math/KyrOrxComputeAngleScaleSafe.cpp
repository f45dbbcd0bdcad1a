/*
 * Shifts a value by a whole number of periods until it reaches or just crosses the reference.
 */
#include "KyrOrxComputeAngleScaleSafe.h"

#include <cmath>

#include "KyrTolerance.h"

double KyrOrxComputeAngleScaleSafe(const KyrTolerance& tolerance, double value, double reference,
                                   double period) {
  const double margin = tolerance.GetParametricMargin();
  if (!std::isfinite(value) || !std::isfinite(reference) || !std::isfinite(period) ||
      !(period > margin))
    return value;
  // With reference 0 and period 10, 25 takes 3 turns down to -5. 20 takes 2 and lands on 0,
  // because subtracting the margin keeps ceil from counting a third turn on rounding noise.
  if (value > reference + margin) {
    // The smallest number of periods that brings the value at or below the reference.
    const double turns = std::ceil((value - reference - margin) / period);
    return value - turns * period;
  }
  if (value < reference - margin) {
    const double turns = std::ceil((reference - margin - value) / period);
    return value + turns * period;
  }
  return value;
}

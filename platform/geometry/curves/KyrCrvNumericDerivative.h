#pragma once

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrMathVector.h"

/// The derivative at `t` of a smooth vector function of a curve's parameter, for the curves
/// that give a derivative of one order and no closed form of the next: central differences
/// extrapolated to a null step (Ridders' scheme: 10 steps, each 1.4 times smaller than the
/// previous one, the estimate of smallest error kept). The first step is 5% of the extent of
/// `limits` when it is finite and below 1, 5% of one unit of parameter otherwise; the function
/// is evaluated up to that step on either side of `t`, so beyond the limits near their ends.
/// For a function that is a polynomial of degree 4 or less in t the answer is exact up to
/// rounding; for the analytic curves of a modeler it is within about 1e-9 relative.
template <typename Function>
KyrMathVector KyrCrvNumericDerivative(Function&& function, double t, const KyrCrvLimits& limits) {
  constexpr int kSteps = 10;
  constexpr double kShrink = 1.4;
  constexpr double kShrink2 = kShrink * kShrink;
  const double extent = limits.GetParamLength();
  double step = 0.05 * (std::isfinite(extent) && extent > 0.0 ? std::min(extent, 1.0) : 1.0);
  KyrMathVector table[kSteps][kSteps];
  auto central = [&](double h) {
    return (function(KyrCrvParam(t + h)) - function(KyrCrvParam(t - h))) * (0.5 / h);
  };
  table[0][0] = central(step);
  KyrMathVector best = table[0][0];
  double bestError = HUGE_VAL;
  for (int i = 1; i < kSteps; ++i) {
    step /= kShrink;
    table[0][i] = central(step);
    double factor = kShrink2;
    for (int j = 1; j <= i; ++j) {
      table[j][i] = (table[j - 1][i] * factor - table[j - 1][i - 1]) * (1.0 / (factor - 1.0));
      factor *= kShrink2;
      const double error = std::max((table[j][i] - table[j - 1][i]).Norm(),
                                    (table[j][i] - table[j - 1][i - 1]).Norm());
      if (error <= bestError) {
        bestError = error;
        best = table[j][i];
      }
    }
    // Past the point where a higher order stops helping, rounding only grows.
    if ((table[i][i] - table[i - 1][i - 1]).Norm() >= 2.0 * bestError) break;
  }
  return best;
}

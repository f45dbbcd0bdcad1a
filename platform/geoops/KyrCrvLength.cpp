/*
 * Computes the length of a curve by integrating the norm of its first derivative, refining the
 * subdivision until two successive results agree within the tolerance.
 */
#include "KyrCrvLength.h"

#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrMathVector.h"
#include "KyrOrxnull.h"

namespace {

// Nodes and weights of the 5-point Gauss-Legendre rule on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};

// Each node is moved from [-1, 1] into its sub-interval, hence the final factor of half a step.
// For a constant speed 3 from 0 to 2 on 8 intervals, the sum is 8 * 2 * 3 = 48 and the length 48 *
// 0.125 = 6. The absolute value keeps the length positive when high is below low.
double Quadrature(const KyrCurve& curve, double low, double high, int intervals) {
  const double step = (high - low) / intervals;
  double sum = 0.0;
  for (int i = 0; i < intervals; ++i) {
    const double middle = low + (i + 0.5) * step;
    for (int k = 0; k < 5; ++k) {
      const KyrCrvParam t(middle + 0.5 * step * kNodes[k]);
      sum += kWeights[k] * curve.EvalFirstDerivative(t).Norm();
    }
  }
  return std::fabs(sum * 0.5 * step);
}

}  // namespace

double KyrCrvLength(const KyrCurve* curve, const KyrCrvLimits* given,
                    const KyrSoftwareConfiguration*, double tolerance) {
  if (!curve) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  KyrCrvLimits limits;
  if (given)
    limits = *given;
  else
    curve->GetLimits(limits);
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  int intervals = 8;
  double length = Quadrature(*curve, low, high, intervals);
  // The last refinement tried has 1024 intervals; if it still has not settled, its value is
  // returned without any report.
  while (intervals < 1024) {
    intervals *= 2;
    const double finer = Quadrature(*curve, low, high, intervals);
    const bool settled = std::fabs(finer - length) <= tolerance;
    length = finer;
    if (settled) break;
  }
  return length;
}

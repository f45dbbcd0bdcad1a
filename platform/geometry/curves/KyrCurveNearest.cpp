/*
 * Finds the nearest point of a curve stretch in stages: even samples choose a bracket, golden
 * section shrinks it, Newton steps polish the result, and the ends have the last word. A closer
 * dip lying between samples can be missed.
 */
#include "KyrCurveNearest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrCurve.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"

double KyrNearestOnCurve(const KyrCurve& curve, double low, double high, const KyrMathPoint& point,
                         double& param) {
  constexpr int kSamples = 64;
  auto distance = [&](double t) { return curve.EvalPoint(KyrCrvParam(t)).DistanceTo(point); };
  int best = 0;
  double bestDistance = distance(low);
  for (int i = 1; i <= kSamples; ++i) {
    const double d = distance(low + (high - low) * i / kSamples);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  // Clamping the index keeps the bracket inside the stretch: best 0 gives samples 0 to 1.
  double lo = low + (high - low) * std::max(best - 1, 0) / kSamples;
  double hi = low + (high - low) * std::min(best + 1, kSamples) / kSamples;
  // A stretch given from high to low yields a reversed bracket, which the search cannot use.
  if (lo > hi) std::swap(lo, hi);
  const double bracket[2] = {lo, hi};
  const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
  double c = hi - ratio * (hi - lo), d = lo + ratio * (hi - lo);
  double fc = distance(c), fd = distance(d);
  // The golden ratio lets one inner point be reused, so each turn costs one evaluation; rounding
  // ends the loop once c meets d.
  for (int k = 0; k < 200 && c < d; ++k) {
    if (fc <= fd) {
      hi = d;
      d = c;
      fd = fc;
      c = hi - ratio * (hi - lo);
      fc = distance(c);
    } else {
      lo = c;
      c = d;
      fc = fd;
      d = lo + ratio * (hi - lo);
      fd = distance(d);
    }
  }
  // The distance is flat at its minimum: the root of its derivative is found more closely.
  double t = 0.5 * (c + d);
  for (int k = 0; k < 8; ++k) {
    const KyrCrvParam at(t);
    const KyrMathVector offset = curve.EvalPoint(at) - point;
    const KyrMathVector first = curve.EvalFirstDerivative(at);
    const double slope = first.Dot(first) + offset.Dot(curve.EvalSecondDerivative(at));
    // Without a positive slope a Newton step could head for a maximum, or divide by zero.
    if (!(slope > 0.0)) break;
    const double next = std::clamp(t - offset.Dot(first) / slope, bracket[0], bracket[1]);
    if (next == t) break;
    t = next;
  }
  double answer = distance(t);
  param = t;
  for (const double end : {low, high}) {
    const double atEnd = distance(end);
    if (atEnd < answer) {
      answer = atEnd;
      param = end;
    }
  }
  return answer;
}

/*
 * Evaluates a B-spline curve of space and finds the point on it nearest to a given one. The
 * evaluations go through Derivatives, which has the spline data compute the orders up to the one
 * wanted and packs the numbers in threes. InvertPoint builds on them, first sampling, then
 * refining.
 */
#include "KyrBSplineCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrGeometricTypes.h"
#include "KyrGeometryMetaDefine.h"

namespace {
// Samples per span of the knots for the start of InvertPoint, and its Newton's steps.
constexpr int kSamplesPerSpan = 8;
constexpr int kNewtonSteps = 30;
}  // namespace

KyrBSplineCurve::KyrBSplineCurve(KyrOrxContainer* container, KyrSplineData data)
    : KyrCurve(container), data_(std::move(data)) {}

KyrBSplineCurve::KyrBSplineCurve(KyrOrxContainer* container) : KyrCurve(container) {}

KYR_GEOMETRY_DEFINE_META(KyrBSplineCurve, KyrCurve)

KyrMathPoint KyrBSplineCurve::GetPole(int index) const {
  // Poles lie flat as x, y, z, so pole 2 starts at element 6. The index is not checked here.
  const double* pole = data_.GetPoles().data() + 3 * index;
  return KyrMathPoint(pole[0], pole[1], pole[2]);
}

void KyrBSplineCurve::Derivatives(double t, int order, KyrMathVector* out) const {
  // Room for orders 0 to kMaxOrder, so `order` must not exceed that, and `out` must hold order + 1
  // vectors.
  double values[3 * (KyrSplineData::kMaxOrder + 1)];
  data_.Eval(t, order, values);
  for (int k = 0; k <= order; ++k)
    out[k] = KyrMathVector(values[3 * k], values[3 * k + 1], values[3 * k + 2]);
}

KyrMathPoint KyrBSplineCurve::EvalPoint(const KyrCrvParam& param) const {
  KyrMathVector d[1];
  Derivatives(param.GetParam(), 0, d);
  return KyrMathPoint() + d[0];
}

KyrMathVector KyrBSplineCurve::EvalFirstDerivative(const KyrCrvParam& param) const {
  KyrMathVector d[2];
  Derivatives(param.GetParam(), 1, d);
  return d[1];
}

KyrMathVector KyrBSplineCurve::EvalSecondDerivative(const KyrCrvParam& param) const {
  KyrMathVector d[3];
  Derivatives(param.GetParam(), 2, d);
  return d[2];
}

KyrMathVector KyrBSplineCurve::EvalThirdDerivative(const KyrCrvParam& param) const {
  KyrMathVector d[4];
  Derivatives(param.GetParam(), 3, d);
  return d[3];
}

void KyrBSplineCurve::GetLimits(KyrCrvLimits& limits) const {
  limits = KyrCrvLimits(KyrCrvParam(data_.GetLow()), KyrCrvParam(data_.GetHigh()));
}

bool KyrBSplineCurve::GetBoundingBox(const KyrCrvLimits& limits, KyrMathBox& box) const {
  double low[3], high[3];
  data_.PoleBox(limits.GetLow().GetParam(), limits.GetHigh().GetParam(), low, high);
  box = KyrMathBox(KyrMathPoint(low[0], low[1], low[2]), KyrMathPoint(high[0], high[1], high[2]));
  return true;
}

KyrCrvParam KyrBSplineCurve::InvertPoint(const KyrMathPoint& point) const {
  const std::vector<double>& knots = data_.GetKnots();
  const double low = data_.GetLow();
  const double high = data_.GetHigh();
  // The low end is a candidate of its own, as the samples of a span start at i = 1: on the span
  // [0, 1] they are 0.125, 0.25 up to 1.
  double best = low;
  double bestDistance = EvalPoint(KyrCrvParam(low)).SquareDistanceTo(point);
  const int p = data_.GetDegree();
  const int n = data_.GetPoleCount();
  for (int span = p; span < n; ++span) {
    const double a = knots[span], b = knots[span + 1];
    // Repeated knots give spans of no length, which add no new point.
    if (!(b > a)) continue;
    for (int i = 1; i <= kSamplesPerSpan; ++i) {
      const double t = a + (b - a) * i / kSamplesPerSpan;
      const double distance = EvalPoint(KyrCrvParam(t)).SquareDistanceTo(point);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = t;
      }
    }
  }
  double t = best;
  for (int step = 0; step < kNewtonSteps; ++step) {
    KyrMathVector d[3];
    Derivatives(t, 2, d);
    const KyrMathVector offset = (KyrMathPoint() + d[0]) - point;
    // Half the slope of the squared distance, and below it the slope of that. For C(t) = (t, 0, 0)
    // on [0, 1] and the point (0.3, 1, 0), the best sample is 0.25; there f = -0.05 and df = 1, so
    // the next t is 0.3.
    const double f = offset.Dot(d[1]);
    const double df = d[1].Dot(d[1]) + offset.Dot(d[2]);
    // Without a positive df the step could divide by zero or head for a farthest point.
    if (!(df > 0.0)) break;
    const double next = std::clamp(t - f / df, low, high);
    // Also ends the search at an end of the domain, when the clamp brings an outward step back to
    // the same t.
    if (next == t) break;
    const double moved = std::fabs(next - t);
    t = next;
    if (moved <= 1.0e-15 * std::max(1.0, std::fabs(t))) break;
  }
  // Newton's steps can land farther away than they began; the best sample then stands.
  if (EvalPoint(KyrCrvParam(t)).SquareDistanceTo(point) > bestDistance) t = best;
  return KyrCrvParam(t);
}

void KyrBSplineCurve::Reverse() {
  CheckModifiable("BSplineCurveReverse");
  data_.Reverse();
  IsModified();
}

unsigned int KyrBSplineCurve::GetVolatileType() const { return KyrGeometricTypes::kBSplineCurve; }

KyrOrxObject* KyrBSplineCurve::NewSameType(KyrOrxContainer* container) const {
  return new KyrBSplineCurve(container);
}

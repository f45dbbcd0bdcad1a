/*
 * Evaluates, bounds, reverses and checks a B-spline held as flat arrays of knots, poles and
 * optional weights. Evaluation finds the knot span that holds the parameter, builds the p + 1
 * basis functions acting there with their derivatives, and sums them against the poles, dividing
 * by the weights when the spline is rational. The constructor checks nothing, so IsValid has to
 * hold before the other steps index the arrays or divide by knot differences.
 */
#include "KyrSplineData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The non-vanishing basis functions of degree p on the span `span` and their derivatives up to
// `order` at t: ders[k][j] is the k-th derivative of N(span - p + j), p (the table of
// derivatives of the basis functions, from the triangle of the knots' differences).
void BasisDerivatives(const std::vector<double>& knots, int span, double t, int p, int order,
                      double ders[][KyrSplineData::kMaxDegree + 1]) {
  constexpr int kSize = KyrSplineData::kMaxDegree + 1;
  double ndu[kSize][kSize];
  double left[kSize], right[kSize];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - knots[span + 1 - j];
    right[j] = knots[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // The lower triangle keeps knot differences, the upper one and the diagonal the basis
      // values. Each difference covers the span found by FindSpan, which is not empty, so the
      // divisor is positive. For p = 2, knots 0 0 0 1 1 1 and t = 0.5 the last column becomes
      // 0.25, 0.5, 0.25.
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  double a[2][kSize];
  for (int r = 0; r <= p; ++r) {
    // Two rows of a suffice, since the coefficients of derivative k come from those of k - 1; s1
    // and s2 swap roles after each k.
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= order; ++k) {
      double d = 0.0;
      // The caller keeps order <= p, because pk serves as an index and must not go below 0.
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      // These limits keep rk + j within 0 .. pk, the part of the triangle that holds values.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // The factor still to apply is p! / (p - k)!: for p = 3 it runs 3, 6, 6.
  int factor = p;
  for (int k = 1; k <= order; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= p - k;
  }
}

}  // namespace

KyrSplineData::KyrSplineData(int dimension, int degree, std::vector<double> knots,
                             std::vector<double> poles, std::vector<double> weights)
    : dimension_(dimension),
      degree_(degree),
      knots_(std::move(knots)),
      poles_(std::move(poles)),
      weights_(std::move(weights)) {}

int KyrSplineData::GetPoleCount() const {
  return dimension_ > 0 ? static_cast<int>(poles_.size()) / dimension_ : 0;
}

bool KyrSplineData::IsValid() const {
  if (dimension_ < 1 || dimension_ > kMaxDimension || degree_ < 1 || degree_ > kMaxDegree)
    return false;
  if (poles_.size() % dimension_ != 0) return false;
  const int n = GetPoleCount();
  // This size check has to come before GetLow and GetHigh, which index the knots by the degree.
  if (n < degree_ + 1 || knots_.size() != static_cast<size_t>(n + degree_ + 1)) return false;
  int run = 1;
  for (size_t i = 0; i < knots_.size(); ++i) {
    if (!std::isfinite(knots_[i])) return false;
    if (i > 0) {
      if (knots_[i] < knots_[i - 1]) return false;
      // With degree 2, three equal knots in a row pass and a fourth is refused.
      run = knots_[i] == knots_[i - 1] ? run + 1 : 1;
      if (run > degree_ + 1) return false;
    }
  }
  if (!(GetHigh() > GetLow())) return false;
  for (const double value : poles_)
    if (!std::isfinite(value)) return false;
  if (!weights_.empty()) {
    if (weights_.size() != static_cast<size_t>(n)) return false;
    for (const double w : weights_)
      if (!std::isfinite(w) || !(w > 0.0)) return false;
  }
  return true;
}

int KyrSplineData::FindSpan(double t) const {
  const int n = GetPoleCount();
  // Empty spans are skipped when knots repeat at the domain's end: for degree 2 and knots 0 0 0 1
  // 2 2 2 3 the search goes from span 4 back to span 3, which is [1, 2].
  if (t >= knots_[n]) {
    // The last span of positive length.
    int span = n - 1;
    while (span > degree_ && knots_[span] == knots_[span + 1]) --span;
    return span;
  }
  if (t <= knots_[degree_]) {
    int span = degree_;
    while (span < n - 1 && knots_[span] == knots_[span + 1]) ++span;
    return span;
  }
  // The last i in [p, n - 1] with ki <= t.
  const auto first = knots_.begin() + degree_;
  // Stopping before kn keeps the answer at most n - 1. A repeated inner knot yields the last of
  // its copies, hence a span that is not empty.
  const auto last = knots_.begin() + n;
  return static_cast<int>(std::upper_bound(first, last, t) - knots_.begin()) - 1;
}

void KyrSplineData::Eval(double t, int order, double* out) const {
  order = std::clamp(order, 0, kMaxOrder);
  const int p = degree_;
  const int span = FindSpan(t);
  // Basis derivatives above the degree are zero and stay so in ders; a rational curve can still
  // get nonzero ones from the quotient below.
  const int basisOrder = std::min(order, p);
  double ders[kMaxOrder + 1][kMaxDegree + 1] = {};
  BasisDerivatives(knots_, span, t, p, basisOrder, ders);
  const int dim = dimension_;
  const bool rational = IsRational();
  // The derivatives of the homogeneous curve: sum N wi Pi (first dim values) and sum N wi.
  double homogeneous[kMaxOrder + 1][kMaxDimension + 1] = {};
  for (int k = 0; k <= basisOrder; ++k) {
    for (int j = 0; j <= p; ++j) {
      const int pole = span - p + j;
      const double w = rational ? weights_[pole] : 1.0;
      const double factor = ders[k][j] * w;
      for (int c = 0; c < dim; ++c) homogeneous[k][c] += factor * poles_[pole * dim + c];
      if (rational) homogeneous[k][dim] += factor;
    }
  }
  if (!rational) {
    for (int k = 0; k <= order; ++k)
      for (int c = 0; c < dim; ++c) out[k * dim + c] = homogeneous[k][c];
    return;
  }
  // C = A / w and Leibniz's rule: C(k) = (A(k) - sum_{i=1..k} binom(k, i) w(i) C(k - i)) / w.
  static constexpr double kBinomial[4][4] = {
      {1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  const double w0 = homogeneous[0][dim];
  // k must rise, because each derivative uses the lower ones already in out; for k = 2 it is (A''
  // - 2 w' C' - w'' C) / w.
  for (int k = 0; k <= order; ++k) {
    for (int c = 0; c < dim; ++c) {
      double value = homogeneous[k][c];
      for (int i = 1; i <= k; ++i)
        value -= kBinomial[k][i] * homogeneous[i][dim] * out[(k - i) * dim + c];
      out[k * dim + c] = value / w0;
    }
  }
}

void KyrSplineData::PoleBox(double from, double to, double* low, double* high) const {
  if (from > to) std::swap(from, to);
  from = std::clamp(from, GetLow(), GetHigh());
  to = std::clamp(to, GetLow(), GetHigh());
  // Span s is shaped by poles s - p .. s, so spans 3 to 5 of a cubic give poles 0 to 5. Weights
  // play no part, as positive ones keep the curve in the poles' hull.
  const int first = FindSpan(from) - degree_;
  const int last = FindSpan(to);
  for (int c = 0; c < dimension_; ++c) {
    low[c] = poles_[first * dimension_ + c];
    high[c] = low[c];
  }
  for (int pole = first; pole <= last; ++pole) {
    for (int c = 0; c < dimension_; ++c) {
      low[c] = std::min(low[c], poles_[pole * dimension_ + c]);
      high[c] = std::max(high[c], poles_[pole * dimension_ + c]);
    }
  }
}

void KyrSplineData::Reverse() {
  // Mirroring about the domain leaves its ends in place: degree 1 with knots 0 0 1 3 3 has sum 3
  // and gives 0 0 2 3 3.
  const double sum = GetLow() + GetHigh();
  std::vector<double> knots(knots_.rbegin(), knots_.rend());
  for (double& k : knots) k = sum - k;
  const int n = GetPoleCount();
  // Poles move as whole blocks so that each keeps its coordinate order, which reversing the flat
  // array would upset.
  std::vector<double> poles(poles_.size());
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < dimension_; ++c)
      poles[(n - 1 - i) * dimension_ + c] = poles_[i * dimension_ + c];
  std::reverse(weights_.begin(), weights_.end());
  knots_ = std::move(knots);
  poles_ = std::move(poles);
}

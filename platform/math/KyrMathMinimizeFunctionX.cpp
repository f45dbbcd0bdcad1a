/*
 * Builds attribute values for the solver call and finds local minima of a function from its
 * derivative alone. The interval is walked in even steps, and each step hands its end value to the
 * next, so a sample is evaluated once. A step whose ends go from negative to positive becomes the
 * bracket for the root search, which shrinks it and returns the abscissa to store. Problems met on
 * the way gather as bits in one diagnostic.
 */
#include "KyrMathMinimizeFunctionX.h"

#include <cmath>
#include <utility>

#include "KyrMathBasisFunctionX.h"
#include "KyrMathSetOfPointsND.h"

KyrMathAttribute KyrMathAttrString(const char* name, int value) {
  KyrMathAttribute attribute;
  attribute.kind = KyrMathAttribute::kString;
  attribute.text = name ? name : "";
  attribute.first = value;
  return attribute;
}

KyrMathAttribute KyrMathAttrScaleOption(int first, int second) {
  KyrMathAttribute attribute;
  attribute.kind = KyrMathAttribute::kScaleOption;
  attribute.first = first;
  attribute.second = second;
  return attribute;
}

// The attribute keeps only the address of `tolerance`, so that object must outlive the attribute
// and its copies.
KyrMathAttribute KyrMathAttrTolObject(const KyrTolerance& tolerance) {
  KyrMathAttribute attribute;
  attribute.kind = KyrMathAttribute::kTolObject;
  attribute.tolerance = &tolerance;
  return attribute;
}

namespace {
// Brent's root search of f on [a, b] where f(a) and f(b) differ in sign.
bool BrentRoot(const KyrMathBasisFunctionX& f, double a, double b, double fa, double fb,
               double tolerance, double& root) {
  // `b` is the best estimate, `a` the one before it, and `c` the end where f has the other sign,
  // so the root stays between `b` and `c`. `d` is the current step and `e` the step before it.
  double c = a, fc = fa, d = b - a, e = d;
  for (int iteration = 0; iteration < 200; ++iteration) {
    if ((fb > 0.0) == (fc > 0.0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    // Keeps the smaller residual at `b`, the value that is returned.
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol = 2.0 * 1.0e-16 * std::fabs(b) + 0.5 * tolerance;
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0.0) {
      root = b;
      return true;
    }
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      double p, q, r;
      const double s = fb / fa;
      // With two distinct points only a secant step is possible; three allow inverse quadratic
      // interpolation.
      if (a == c) {
        p = 2.0 * m * s;
        q = 1.0 - s;
      } else {
        q = fa / fc;
        r = fb / fc;
        p = s * (2.0 * m * q * (q - r) - (b - a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s - 1.0);
      }
      if (p > 0.0)
        q = -q;
      else
        p = -p;
      // The interpolated step is taken only if it stays well inside the bracket and is under half
      // of the step before last; otherwise the bracket is halved.
      if (2.0 * p < std::fmin(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = m;
      }
    } else {
      d = m;
      e = m;
    }
    a = b;
    fa = fb;
    // Moves by at least `tol`, or tiny steps could creep towards the root without ever crossing
    // it.
    b += std::fabs(d) > tol ? d : (m > 0.0 ? tol : -tol);
    fb = f.Eval(b);
  }
  root = b;
  return false;
}
}  // namespace

int MinimizeFunctionX(const KyrMathBasisFunctionX* derivative, double a, double b,
                      KyrMathSetOfPointsND& results, const KyrMathAttrList& attributes,
                      KyrSoftwareConfiguration* /*configuration*/) {
  if (!derivative || !(b > a)) return kKyrMathMinimizeBadInput;
  for (const KyrMathAttribute& attribute : attributes)
    if (attribute.kind == KyrMathAttribute::kString && attribute.text != "BrentMethod")
      return kKyrMathMinimizeBadInput;
  int diagnostic = 0;
  constexpr int kSteps = 200;
  constexpr double kNoise = 1.0e-8;
  const double tolerance = 1.0e-12 * (b - a);
  double t0 = a;
  double d0 = derivative->Eval(a);
  if (d0 > kNoise) diagnostic |= kKyrMathMinimizeAtLimit;
  for (int i = 1; i <= kSteps; ++i) {
    // The last sample is `b` itself, free of rounding.
    const double t1 = i == kSteps ? b : a + (b - a) * i / kSteps;
    const double d1 = derivative->Eval(t1);
    // Differences below kNoise are rounding noise of the derivative, not a change of sign.
    if ((d0 < -kNoise || d1 > kNoise) && d0 < 0.0 && d1 > 0.0) {
      double root = t0;
      if (!BrentRoot(*derivative, t0, t1, d0, d1, tolerance, root))
        diagnostic |= kKyrMathMinimizeNoConverge;
      const double coords[1] = {root};
      results.AddPoint(coords);
    } else if (d0 < -kNoise && d1 == 0.0 && i < kSteps) {
      // An exact zero on an inner sample is stored here, because the next step starts with d0 = 0
      // and fails the d0 < 0 test.
      const double coords[1] = {t1};
      results.AddPoint(coords);
    }
    t0 = t1;
    d0 = d1;
  }
  if (d0 < -kNoise) diagnostic |= kKyrMathMinimizeAtLimit;
  return diagnostic;
}

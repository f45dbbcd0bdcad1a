#include "KyrMassProperties1D.h"

#include <cmath>
#include <limits>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoOperatorsError.h"
#include "KyrSoftwareConfiguration.h"

namespace {
// Nodes and weights of the 5-point Gauss-Legendre rule on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                              0.9061798459386640};
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};
constexpr double kRelativePrecision = 1.0e-12;
constexpr int kMaxDepth = 20;
}  // namespace

KyrMassProperties1D::KyrMassProperties1D(KyrSoftwareConfiguration* configuration,
                                         const KyrCurve* curve)
    : configuration_(configuration), curve_(curve) {
  if (!curve_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrMassProperties1D");
  if (configuration_) configuration_->AddRef();
}

KyrMassProperties1D::~KyrMassProperties1D() {
  if (configuration_) configuration_->Release();
}

double KyrMassProperties1D::Speed(double t) const {
  return curve_->EvalFirstDerivative(KyrCrvParam(t)).Norm();
}

// The integral of the speed over [a, b] (a <= b): the Gauss rule on the whole piece is compared
// with the rule on its two halves, and a piece is halved again while they disagree.
double KyrMassProperties1D::Integrate(double a, double b) const {
  auto gauss = [this](double lo, double hi) {
    const double mid = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * Speed(mid + half * kNodes[i]);
    return sum * half;
  };
  struct Piece {
    double lo, hi, whole;
    int depth;
  };
  double total = 0.0;
  Piece stack[2 * kMaxDepth + 2];
  int top = 0;
  stack[top++] = Piece{a, b, gauss(a, b), 0};
  while (top > 0) {
    const Piece piece = stack[--top];
    const double mid = 0.5 * (piece.lo + piece.hi);
    const double left = gauss(piece.lo, mid);
    const double right = gauss(mid, piece.hi);
    const double split = left + right;
    if (piece.depth >= kMaxDepth || std::fabs(split - piece.whole) <=
                                        kRelativePrecision * std::fmax(std::fabs(split), 1e-300)) {
      total += split;
      continue;
    }
    stack[top++] = Piece{mid, piece.hi, right, piece.depth + 1};
    stack[top++] = Piece{piece.lo, mid, left, piece.depth + 1};
  }
  return total;
}

double KyrMassProperties1D::GetLengthFromParams(const KyrCrvParam& from,
                                                const KyrCrvParam& to) const {
  const double a = from.GetParam();
  const double b = to.GetParam();
  if (a == b) return 0.0;
  return a < b ? Integrate(a, b) : -Integrate(b, a);
}

double KyrMassProperties1D::GetRoughLengthFromParams(const KyrCrvParam& from,
                                                     const KyrCrvParam& to) const {
  const double a = from.GetParam();
  const double b = to.GetParam();
  constexpr int kPieces = 8;
  double sum = 0.0;
  KyrMathPoint previous = curve_->EvalPoint(KyrCrvParam(a));
  for (int i = 1; i <= kPieces; ++i) {
    const KyrMathPoint next = curve_->EvalPoint(KyrCrvParam(a + (b - a) * i / kPieces));
    sum += previous.DistanceTo(next);
    previous = next;
  }
  return b >= a ? sum : -sum;
}

// The length grows with the parameter, so the parameter is bracketed by stepping out from `from`
// with a step doubled each time, then found by bisection.
KyrCrvParam KyrMassProperties1D::GetParamFromLength(const KyrCrvParam& from, double length) const {
  return ParamFromLengthWithin(from, length, std::numeric_limits<double>::infinity(), 0.0);
}

KyrCrvParam KyrMassProperties1D::GetParamFromLength(const KyrCrvParam& from, double length,
                                                    const KyrCrvParam& bound) const {
  return ParamFromLengthWithin(from, length, std::fabs(bound.GetParam() - from.GetParam()),
                               bound.GetParam());
}

// The bracket stops at `span` (the parameter `far`, answered when the length falls short there):
// stepping out past it, the quadrature would read the curve where
// it is not defined or only extrapolated, and there its speed may be too noisy for the pieces'
// relative agreement ever to hold, every piece then being halved to the last depth.
KyrCrvParam KyrMassProperties1D::ParamFromLengthWithin(const KyrCrvParam& from, double length,
                                                       double span, double far) const {
  const double a = from.GetParam();
  if (length == 0.0) return from;
  const double sense = length > 0.0 ? 1.0 : -1.0;
  const double target = std::fabs(length);
  const double speed = Speed(a);
  double step = speed > 0.0 ? target / speed : 1.0;
  double inner = 0.0;
  double outer = std::fmin(step, span);
  double reached = std::fabs(GetLengthFromParams(from, KyrCrvParam(a + sense * outer)));
  int doublings = 0;
  while (reached < target) {
    if (outer >= span) return KyrCrvParam(far);
    if (++doublings > 60) return from;
    inner = outer;
    step *= 2.0;
    outer = std::fmin(inner + step, span);
    reached = std::fabs(GetLengthFromParams(from, KyrCrvParam(a + sense * outer)));
  }
  const double precision = kRelativePrecision * std::fmax(outer, 1.0);
  while (outer - inner > precision) {
    const double mid = 0.5 * (inner + outer);
    if (std::fabs(GetLengthFromParams(from, KyrCrvParam(a + sense * mid))) < target)
      inner = mid;
    else
      outer = mid;
  }
  return KyrCrvParam(a + sense * 0.5 * (inner + outer));
}

/*
 * Integrates the area of a fan between a reference (u, v) point and a p-curve, weighted by the
 * surface's metric. Area refines the subdivision until two results agree, and Quadrature computes
 * one result for a given number of pieces.
 */
#include "KyrPCurveIntegr.h"

#include <cmath>

#include "KyrMathVector.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"

namespace {
// Gauss-Legendre nodes and weights of order 5 on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                              0.9061798459386640};
// They sum to 2, the length of [-1, 1], hence the factors of one half where they are used.
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};
}  // namespace

// Takes no reference on surface or p-curve, so both must outlive this object. A NaN tolerance also
// fails the comparison and gives the default.
KyrPCurveIntegr::KyrPCurveIntegr(KyrSurface* surface, const KyrSurParam& reference,
                                 KyrPCurve* pcurve, const KyrCrvParam& start,
                                 const KyrCrvParam& end, double tolerance)
    : surface_(surface),
      reference_(reference),
      pcurve_(pcurve),
      start_(start),
      end_(end),
      tolerance_(tolerance > 0.0 ? tolerance : KyrTolerance::kDefaultResolution) {}

double KyrPCurveIntegr::Area() const {
  if (!surface_ || !pcurve_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  // The tolerance is a length, so its square is compared with areas.
  const double bound = tolerance_ * tolerance_;
  double previous = Quadrature(1);
  for (int pieces = 2; pieces <= kMaxPieces; pieces *= 2) {
    const double current = Quadrature(pieces);
    if (std::fabs(current - previous) <= bound) return current;
    previous = current;
  }
  // Not converged after 256 pieces: the finest value is returned without a report.
  return previous;
}

// The fan is the map (s, t) -> r + s (c(t) - r) of [0, 1] x [t0, t1]; its signed area element is
// s (c'(t) x (c(t) - r)) ds dt (clockwise positive), weighted by the metric of the surface at the
// image point.
double KyrPCurveIntegr::Quadrature(int pieces) const {
  const double t0 = start_.GetParam();
  // Negative when `end` lies before `start`, which is what flips the sign of the area.
  const double step = (end_.GetParam() - t0) / pieces;
  const double ru = reference_.GetU(), rv = reference_.GetV();
  double sum = 0.0;
  for (int piece = 0; piece < pieces; ++piece) {
    const double middle = t0 + (piece + 0.5) * step;
    for (int i = 0; i < 5; ++i) {
      const KyrCrvParam t(middle + 0.5 * step * kNodes[i]);
      const KyrSurParam c = pcurve_->EvalParam(t);
      double cu = 0.0, cv = 0.0;
      pcurve_->EvalParamFirstDerivative(t, cu, cv);
      const double du = c.GetU() - ru, dv = c.GetV() - rv;
      // At (1, 0) from the reference, moving along (0, 1), this is 0 * 0 - 1 * 1 = -1:
      // counter-clockwise counts negative.
      const double cross = dv * cu - du * cv;
      // The curve is at the reference or moves straight along the ray from it, so the surface need
      // not be evaluated.
      if (cross == 0.0) continue;
      double inner = 0.0;
      for (int j = 0; j < 5; ++j) {
        const double s = 0.5 * (1.0 + kNodes[j]);
        KyrMathVector su, sv;
        surface_->EvalFirstDerivatives(KyrSurParam(ru + s * du, rv + s * dv), su, sv);
        // With a metric of 1 `inner` comes to 1/2, the integral of s over [0, 1], which makes each
        // sliver a triangle's area.
        inner += 0.5 * kWeights[j] * s * su.Cross(sv).Norm();
      }
      sum += 0.5 * step * kWeights[i] * cross * inner;
    }
  }
  return sum;
}

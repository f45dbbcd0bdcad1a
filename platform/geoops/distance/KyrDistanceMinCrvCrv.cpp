#include "KyrDistanceMinCrvCrv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "KyrBSplineCurve.h"
#include "KyrCurve.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrSplineCarrier.h"
#include "KyrSplineData.h"
#include "KyrSplineDistance.h"

namespace {

// The spline of `curve` as the distance between splines reads it: that of the B-spline curve
// that carries it (`offset` + `scale` s giving back the curve's parameter of the spline's s, its
// stretch [`low`, `high`] read on the spline), or the segment of a straight curve between `low`
// and `high` as a spline of degree 1 on [0, 1].
bool SplineOf(const KyrCurve* curve, double& low, double& high, KyrSplineData& data, double& offset,
              double& scale) {
  KyrSplineCarrier carrier;
  if (KyrSplineCarrier::Of(curve, carrier)) {
    data = carrier.GetSpline()->GetData();
    offset = carrier.FromSpline(0.0);
    scale = carrier.FromSpline(1.0) - offset;
    low = carrier.ToSpline(low);
    high = carrier.ToSpline(high);
    return true;
  }
  KyrGeoStraightCurve straight;
  if (!KyrGeoStraightCurve::Of(curve, straight)) return false;
  const KyrMathPoint a = straight.GetOrigin() + low * straight.GetVector();
  const KyrMathPoint b = straight.GetOrigin() + high * straight.GetVector();
  data = KyrSplineData(3, 1, {0, 0, 1, 1},
                       {a.GetX(), a.GetY(), a.GetZ(), b.GetX(), b.GetY(), b.GetZ()}, {});
  offset = low;
  scale = high - low;
  low = 0.0;
  high = 1.0;
  return true;
}

bool IsSpline(const KyrCurve* curve) {
  KyrSplineCarrier carrier;
  return KyrSplineCarrier::Of(curve, carrier);
}

// Samples of each curve from which the nearest pairs are refined.
constexpr int kSamples = 64;
// The nearest sample pairs refined, for curves with several local minima of the distance.
constexpr int kStarts = 6;
constexpr int kNewtonSteps = 60;

// The square of the distance between a(s) and b(t) brought to a minimum by Newton's method on its
// two parameters, each kept within its range [lo, hi]: a parameter held at a bound the step would
// cross is kept there while the other one alone moves (the nearest pair is then an end of one
// stretch and its foot on the other).
double Refine(const KyrCurve* a, const KyrCurve* b, const double lo[2], const double hi[2],
              double& s, double& t) {
  for (int step = 0; step < kNewtonSteps; ++step) {
    const KyrCrvParam ps(s), pt(t);
    const KyrMathVector d = a->EvalPoint(ps) - b->EvalPoint(pt);
    const KyrMathVector da = a->EvalFirstDerivative(ps), db = b->EvalFirstDerivative(pt);
    const KyrMathVector daa = a->EvalSecondDerivative(ps), dbb = b->EvalSecondDerivative(pt);
    const double g[2] = {d.Dot(da), -d.Dot(db)};
    const double h00 = da.Dot(da) + d.Dot(daa), h11 = db.Dot(db) - d.Dot(dbb), h01 = -da.Dot(db);
    const double det = h00 * h11 - h01 * h01;
    double step0 = 0, step1 = 0;
    if (h00 > 0 && det > 0) {
      step0 = -(h11 * g[0] - h01 * g[1]) / det;
      step1 = -(h00 * g[1] - h01 * g[0]) / det;
    } else {
      // Not convex here: each parameter by its own Gauss-Newton step.
      step0 = da.SquareNorm() > 0 ? -g[0] / da.SquareNorm() : 0;
      step1 = db.SquareNorm() > 0 ? -g[1] / db.SquareNorm() : 0;
    }
    const bool heldS = (s <= lo[0] && step0 < 0) || (s >= hi[0] && step0 > 0);
    const bool heldT = (t <= lo[1] && step1 < 0) || (t >= hi[1] && step1 > 0);
    if (heldS && heldT) break;
    if (heldS) {
      step0 = 0;
      step1 = h11 > 0 ? -g[1] / h11 : (db.SquareNorm() > 0 ? -g[1] / db.SquareNorm() : 0);
    } else if (heldT) {
      step1 = 0;
      step0 = h00 > 0 ? -g[0] / h00 : (da.SquareNorm() > 0 ? -g[0] / da.SquareNorm() : 0);
    }
    const double s1 = std::clamp(s + step0, lo[0], hi[0]), t1 = std::clamp(t + step1, lo[1], hi[1]);
    const bool still = std::fabs(s1 - s) <= 1e-15 * (1 + std::fabs(s)) &&
                       std::fabs(t1 - t) <= 1e-15 * (1 + std::fabs(t));
    s = s1;
    t = t1;
    if (still) break;
  }
  return (a->EvalPoint(KyrCrvParam(s)) - b->EvalPoint(KyrCrvParam(t))).SquareNorm();
}

// The nearest pair of the stretches [lo, hi] of two curves of any kind (a circle, an ellipse, a
// conic among them): the nearest few pairs of their samples refined by Refine, the nearest result
// kept. An unbounded straight stretch (a line without limits) is read over the feet of the other
// curve's samples on it, widened by the other stretch's extent.
double NearestBetweenCurves(const KyrCurve* a, const KyrCurve* b, double lo[2], double hi[2],
                            double& s, double& t) {
  const KyrCurve* curves[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    if (std::isfinite(lo[i]) && std::isfinite(hi[i])) continue;
    const int j = 1 - i;
    KyrGeoStraightCurve line;
    if (!KyrGeoStraightCurve::Of(curves[i], line) || !std::isfinite(lo[j]) || !std::isfinite(hi[j]))
      return -1;
    const KyrMathVector v = line.GetVector();
    double from = std::numeric_limits<double>::infinity(), to = -from, extent = 0;
    KyrMathPoint first = curves[j]->EvalPoint(KyrCrvParam(lo[j]));
    for (int k = 0; k <= kSamples; ++k) {
      const KyrMathPoint p =
          curves[j]->EvalPoint(KyrCrvParam(lo[j] + (hi[j] - lo[j]) * k / kSamples));
      const double foot = (p - line.GetOrigin()).Dot(v) / v.SquareNorm();
      from = std::min(from, foot);
      to = std::max(to, foot);
      extent = std::max(extent, p.DistanceTo(first));
    }
    const double widen = (extent + 1) / std::sqrt(v.SquareNorm());
    lo[i] = std::isfinite(lo[i]) ? lo[i] : from - widen;
    hi[i] = std::isfinite(hi[i]) ? hi[i] : to + widen;
  }
  std::vector<KyrMathPoint> points[2];
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k <= kSamples; ++k)
      points[i].push_back(
          curves[i]->EvalPoint(KyrCrvParam(lo[i] + (hi[i] - lo[i]) * k / kSamples)));
  struct Pair {
    double square;
    int i, j;
  };
  std::vector<Pair> pairs;
  pairs.reserve((kSamples + 1) * (kSamples + 1));
  for (int i = 0; i <= kSamples; ++i)
    for (int j = 0; j <= kSamples; ++j)
      pairs.push_back({(points[0][i] - points[1][j]).SquareNorm(), i, j});
  const int starts = std::min<int>(kStarts, static_cast<int>(pairs.size()));
  std::partial_sort(pairs.begin(), pairs.begin() + starts, pairs.end(),
                    [](const Pair& x, const Pair& y) { return x.square < y.square; });
  double best = std::numeric_limits<double>::infinity();
  for (int k = 0; k < starts; ++k) {
    double u = lo[0] + (hi[0] - lo[0]) * pairs[k].i / kSamples;
    double w = lo[1] + (hi[1] - lo[1]) * pairs[k].j / kSamples;
    const double square = Refine(a, b, lo, hi, u, w);
    if (square < best) {
      best = square;
      s = u;
      t = w;
    }
  }
  return std::sqrt(best);
}

}  // namespace

KyrDistanceMinCrvCrv::KyrDistanceMinCrvCrv(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* first,
                                           KyrCurve* second, int skill)
    : KyrGeoOperator(factory, configuration, "KyrDistanceMinCrvCrv", skill),
      curves_{first, second},
      tolerance_(std::numeric_limits<double>::infinity()) {
  if (!factory || !first || !second)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrCreateDistanceMin");
}

KyrDistanceMinCrvCrv::~KyrDistanceMinCrvCrv() = default;

KyrDistanceMinCrvCrv* KyrCreateDistanceMin(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration, KyrCurve* first,
                                           KyrCurve* second, int skill) {
  return new KyrDistanceMinCrvCrv(factory, configuration, first, second, skill);
}

void KyrDistanceMinCrvCrv::SetTolerance(double tolerance) {
  tolerance_ = tolerance;
  ResetRun();
}

void KyrDistanceMinCrvCrv::SetLimits(const KyrCrvLimits& first, const KyrCrvLimits& second) {
  limits_[0] = first;
  limits_[1] = second;
  limitsSet_ = true;
  ResetRun();
}

int KyrDistanceMinCrvCrv::RunOperator() {
  KyrGeoStraightCurve carriers[2];
  KyrCrvLimits limits[2] = {limits_[0], limits_[1]};
  for (int i = 0; i < 2; ++i) {
    KyrGeoStraightCurve::Of(curves_[i], carriers[i]);
    if (!limitsSet_) curves_[i]->GetLimits(limits[i]);
  }
  KyrGeoStraightCurve straight;
  const bool general[2] = {!KyrGeoStraightCurve::Of(curves_[0], straight) && !IsSpline(curves_[0]),
                           !KyrGeoStraightCurve::Of(curves_[1], straight) && !IsSpline(curves_[1])};
  if (general[0] || general[1]) {
    double lows[2], highs[2];
    for (int i = 0; i < 2; ++i) {
      lows[i] = std::min(limits[i].GetLow().GetParam(), limits[i].GetHigh().GetParam());
      highs[i] = std::max(limits[i].GetLow().GetParam(), limits[i].GetHigh().GetParam());
    }
    double s = lows[0], t = lows[1];
    distance_ = NearestBetweenCurves(curves_[0], curves_[1], lows, highs, s, t);
    if (distance_ < 0) ThrowUnsupportedOperands("KyrDistanceMinCrvCrv::Run");
    params_[0] = KyrCrvParam(s);
    params_[1] = KyrCrvParam(t);
    return 0;
  }
  if (IsSpline(curves_[0]) || IsSpline(curves_[1])) {
    KyrSplineData data[2];
    double offsets[2], scales[2], lows[2], highs[2];
    for (int i = 0; i < 2; ++i) {
      lows[i] = limits[i].GetLow().GetParam();
      highs[i] = limits[i].GetHigh().GetParam();
      SplineOf(curves_[i], lows[i], highs[i], data[i], offsets[i], scales[i]);
    }
    double u[2] = {lows[0], lows[1]};
    distance_ = KyrSplineDistance::NearestBetween(data[0], lows[0], highs[0], data[1], lows[1],
                                                  highs[1], u[0], u[1]);
    for (int i = 0; i < 2; ++i) params_[i] = KyrCrvParam(offsets[i] + scales[i] * u[i]);
    return 0;
  }
  double firstParam = 0.0;
  double secondParam = 0.0;
  distance_ = KyrGeoMeasureTools::NearestBetweenSegments(
      carriers[0], limits[0].GetLow().GetParam(), limits[0].GetHigh().GetParam(), carriers[1],
      limits[1].GetLow().GetParam(), limits[1].GetHigh().GetParam(), firstParam, secondParam);
  params_[0] = KyrCrvParam(firstParam);
  params_[1] = KyrCrvParam(secondParam);
  return 0;
}

bool KyrDistanceMinCrvCrv::HasSolution() const {
  RequireRun("KyrDistanceMinCrvCrv::HasSolution");
  return distance_ <= tolerance_;
}

int KyrDistanceMinCrvCrv::GetNumberOfSolutions() const { return HasSolution() ? 1 : 0; }

double KyrDistanceMinCrvCrv::GetDistance() const {
  RequireRun("KyrDistanceMinCrvCrv::GetDistance");
  return distance_;
}

KyrCrvParam KyrDistanceMinCrvCrv::GetParam(int rank) const {
  RequireRun("KyrDistanceMinCrvCrv::GetParam");
  if (rank != 1 && rank != 2)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument,
                               "KyrDistanceMinCrvCrv::GetParam");
  return params_[rank - 1];
}

KyrMathPoint KyrDistanceMinCrvCrv::GetMathPoint(int rank) const {
  const KyrCrvParam param = GetParam(rank);
  return curves_[rank - 1]->EvalPoint(param);
}

#include "KyrEdgeCurveQuality.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoMeasureTools.h"
#include "KyrGeoOperatorsError.h"
#include "KyrGeoStraightCurve.h"
#include "KyrMapX.h"
#include "KyrMathVector.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"

namespace {
constexpr const char* kCreator = "KyrEdgeCurveQuality";
constexpr int kFirstIntervals = 16;
constexpr int kMaxIntervals = 1024;
// The samples that seed the nearest point of a curve that is not straight, and the Newton steps
// that refine it.
constexpr int kSeedIntervals = 64;
constexpr int kNewtonSteps = 20;

// The distance from `point` to `curve` between its maximal limits: the foot on the segment for
// a straight curve, otherwise the nearest of evenly spaced samples refined by Newton steps on the
// squared distance (kept only while they come nearer and stay in the limits).
double DistanceToCurve(const KyrCurve& curve, const KyrMathPoint& point) {
  KyrCrvLimits limits;
  curve.GetLimits(limits);
  const double low = limits.GetLow().GetParam();
  const double high = limits.GetHigh().GetParam();
  KyrGeoStraightCurve carrier;
  if (KyrGeoStraightCurve::Of(&curve, carrier)) {
    double param = 0.0;
    return KyrGeoMeasureTools::NearestOnSegment(carrier, low, high, point, param);
  }
  double best = HUGE_VAL;
  double at = low;
  for (int i = 0; i <= kSeedIntervals; ++i) {
    const double t = low + (high - low) * i / kSeedIntervals;
    const double d = point.DistanceTo(curve.EvalPoint(KyrCrvParam(t)));
    if (d < best) best = d, at = t;
  }
  for (int step = 0; step < kNewtonSteps; ++step) {
    const KyrCrvParam param(at);
    const KyrMathVector toPoint = point - curve.EvalPoint(param);
    const KyrMathVector first = curve.EvalFirstDerivative(param);
    const KyrMathVector second = curve.EvalSecondDerivative(param);
    const double slope = toPoint.Dot(first);
    const double curvature = first.Dot(first) - toPoint.Dot(second);
    if (!(curvature > 0.0)) break;
    const double next = std::fmin(high, std::fmax(low, at + slope / curvature));
    const double d = point.DistanceTo(curve.EvalPoint(KyrCrvParam(next)));
    if (!(d < best)) break;
    best = d;
    at = next;
  }
  return best;
}

// Appends the curves of `edgeCurve` that are not edge curves, at any depth, each once.
void CollectLeaves(const KyrEdgeCurve& edgeCurve, std::vector<KyrCurve*>& leaves) {
  for (int i = 1; i <= edgeCurve.GetNumberOfCurves(); ++i) {
    KyrCurve* member = edgeCurve.GetCurve(i);
    if (auto* nested = dynamic_cast<KyrEdgeCurve*>(member)) {
      CollectLeaves(*nested, leaves);
    } else if (member && std::find(leaves.begin(), leaves.end(), member) == leaves.end()) {
      leaves.push_back(member);
    }
  }
}
}  // namespace

KyrEdgeCurveQuality::KyrEdgeCurveQuality(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrEdgeCurve* edgeCurve, KyrPointOnEdgeCurve* start,
                                         KyrPointOnEdgeCurve* end, int count,
                                         KyrCurve* const* curves)
    : factory_(factory), configuration_(configuration), edgeCurve_(edgeCurve) {
  if (!factory || !edgeCurve || (!start) != (!end) || count < 0 || (count > 0 && !curves))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  if (start && (!start->IsOnCurve(edgeCurve) || !end->IsOnCurve(edgeCurve)))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  start_ = start;
  end_ = end;
  for (int i = 0; i < count; ++i) CheckAndKeep(curves[i]);
  if (configuration_) configuration_->AddRef();
}

KyrEdgeCurveQuality::KyrEdgeCurveQuality(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrEdgeCurve* edgeCurve)
    : KyrEdgeCurveQuality(factory, configuration, edgeCurve, nullptr, nullptr, 0, nullptr) {
  CollectLeaves(*edgeCurve, curves_);
}

KyrEdgeCurveQuality::~KyrEdgeCurveQuality() {
  if (configuration_) configuration_->Release();
}

void KyrEdgeCurveQuality::CheckAndKeep(KyrCurve* curve) {
  if (!curve || curve == edgeCurve_)
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  if (std::find(curves_.begin(), curves_.end(), curve) == curves_.end()) curves_.push_back(curve);
}

std::vector<KyrEdgeCurveQuality::Place> KyrEdgeCurveQuality::PlacesOfCurves() const {
  std::vector<Place> places;
  places.reserve(curves_.size());
  for (KyrCurve* curve : curves_) {
    Place place{false, KyrMapX()};
    place.onEdgeCurve = edgeCurve_->FindCurve(curve, place.map);
    places.push_back(place);
  }
  return places;
}

// The parameter on a placed curve is the one KyrEdgeCurve::ConvertParam gives from the edge
// curve (whose own map is the identity), computed the same way; the walk that finds the curve's
// map is made once per measure instead of once per sample.
double KyrEdgeCurveQuality::GapAt(double t, const std::vector<Place>& places) const {
  const KyrCrvParam param(t);
  const KyrMathPoint onEdgeCurve = edgeCurve_->EvalPoint(param);
  const KyrMapX own;
  double gap = 0.0;
  for (std::size_t c = 0; c < curves_.size(); ++c) {
    const KyrCurve* curve = curves_[c];
    const double d =
        places[c].onEdgeCurve
            ? onEdgeCurve.DistanceTo(curve->EvalPoint(places[c].map.Apply(own.ApplyInverse(param))))
            : DistanceToCurve(*curve, onEdgeCurve);
    gap = std::fmax(gap, d);
  }
  return gap;
}

double KyrEdgeCurveQuality::ComputeGlobalMaxGap(const KyrCrvParam* low, const KyrCrvParam* high,
                                                double precision) const {
  if (curves_.empty()) return 0.0;
  double from = 0.0, to = 0.0;
  if (start_) {
    KyrCrvParam a, b;
    start_->GetParam(edgeCurve_, a);
    end_->GetParam(edgeCurve_, b);
    from = a.GetParam();
    to = b.GetParam();
  } else {
    // The common range of the measured curves, read in the edge curve's parameter.
    from = -HUGE_VAL;
    to = HUGE_VAL;
    for (KyrCurve* curve : curves_) {
      KyrMapX map;
      KyrCrvLimits limits;
      curve->GetLimits(limits);
      KyrMapX inverse;
      if (!edgeCurve_->FindCurve(curve, map) || !map.Inverse(inverse)) continue;
      const KyrCrvLimits own = inverse.Apply(limits);
      from = std::fmax(from, own.GetLow().GetParam());
      to = std::fmin(to, own.GetHigh().GetParam());
    }
    // Curves that are none of the edge curve's bound no end: the edge curve's own limits do.
    if (!std::isfinite(from) || !std::isfinite(to)) {
      KyrCrvLimits own;
      edgeCurve_->GetLimits(own);
      if (!std::isfinite(from)) from = own.GetLow().GetParam();
      if (!std::isfinite(to)) to = own.GetHigh().GetParam();
    }
    if (!(from <= to)) return 0.0;
  }
  if (low) from = low->GetParam();
  if (high) to = high->GetParam();
  if (precision <= 0.0) precision = factory_->GetResolution();

  // Each doubling of the intervals keeps the samples of the previous level (sample 2i of 2n
  // intervals is sample i of n: the same parameter, both scaled by two), so only the new, odd
  // samples are measured and the level's maximum is theirs and the previous level's.
  const std::vector<Place> places = PlacesOfCurves();
  const auto sample = [&](int i, int intervals) {
    return GapAt(from + (to - from) * i / intervals, places);
  };
  double previous = 0.0;
  for (int i = 0; i <= kFirstIntervals; ++i)
    previous = std::fmax(previous, sample(i, kFirstIntervals));
  for (int intervals = 2 * kFirstIntervals; intervals <= kMaxIntervals; intervals *= 2) {
    double next = previous;
    for (int i = 1; i < intervals; i += 2) next = std::fmax(next, sample(i, intervals));
    if (std::fabs(next - previous) <= precision) return std::fmax(next, previous);
    previous = next;
  }
  return previous;
}

double KyrEdgeCurveQuality::GetMeasure() const {
  return ComputeGlobalMaxGap(nullptr, nullptr, 0.0);
}

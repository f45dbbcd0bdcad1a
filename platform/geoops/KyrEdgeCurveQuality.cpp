/*
 * Measures how far an edge curve lies from the curves it joins. The constructors fix which curves
 * are compared, either a checked list from the caller or all the non-edge curves found by
 * descending through nested edge curves. ComputeGlobalMaxGap settles a parameter range, then
 * samples GapAt on ever finer grids until the maximum settles. GetMeasure is the same computation
 * with the default range and precision.
 */
#include "KyrEdgeCurveQuality.h"

#include <algorithm>
#include <cmath>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMapX.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"

namespace {
constexpr const char* kCreator = "KyrEdgeCurveQuality";
constexpr int kFirstIntervals = 16;
// The grids double from 16 to 1024 intervals, so at most seven are sampled.
constexpr int kMaxIntervals = 1024;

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
  // Start and end come both or not at all. The null checks must precede the calls on the points
  // and CheckAndKeep, which uses the edge curve.
  if (!factory || !edgeCurve || (!start) != (!end) || count < 0 || (count > 0 && !curves))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  if (start && (!start->IsOnCurve(edgeCurve) || !end->IsOnCurve(edgeCurve)))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  start_ = start;
  end_ = end;
  for (int i = 0; i < count; ++i) CheckAndKeep(curves[i]);
  // The reference is taken last: if a check above throws, the destructor does not run and there is
  // nothing to release.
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

// The edge curve itself is refused, and a curve given twice is kept once without an error.
void KyrEdgeCurveQuality::CheckAndKeep(KyrCurve* curve) {
  if (!curve || curve == edgeCurve_ || !edgeCurve_->HasCurve(curve))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, kCreator);
  if (std::find(curves_.begin(), curves_.end(), curve) == curves_.end()) curves_.push_back(curve);
}

// Compares points that correspond through the edge curve's parameter, not nearest points. A curve
// to which the parameter cannot be converted is skipped and adds nothing to the gap.
double KyrEdgeCurveQuality::GapAt(double t) const {
  const KyrCrvParam param(t);
  const KyrMathPoint onEdgeCurve = edgeCurve_->EvalPoint(param);
  double gap = 0.0;
  for (KyrCurve* curve : curves_) {
    KyrCrvParam onCurve;
    if (!edgeCurve_->ConvertParam(edgeCurve_, param, curve, onCurve)) continue;
    gap = std::fmax(gap, onEdgeCurve.DistanceTo(curve->EvalPoint(onCurve)));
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
      // The map runs from the edge curve to the member, so its inverse brings the member's limits
      // back. With the map 2t + 1, limits [1, 5] become [0, 2]; meeting another curve's [1, 3],
      // the common range is [1, 2].
      const KyrCrvLimits own = inverse.Apply(limits);
      from = std::fmax(from, own.GetLow().GetParam());
      to = std::fmin(to, own.GetHigh().GetParam());
    }
    // Curves without a common range measure 0, even when low and high are given, because those are
    // applied only afterwards.
    if (!(from <= to)) return 0.0;
  }
  // Each given end replaces its own side only and is not clipped to the range found above.
  if (low) from = low->GetParam();
  if (high) to = high->GetParam();
  if (precision <= 0.0) precision = factory_->GetResolution();

  auto maxOver = [&](int intervals) {
    double gap = 0.0;
    for (int i = 0; i <= intervals; ++i)
      gap = std::fmax(gap, GapAt(from + (to - from) * i / intervals));
    return gap;
  };
  double previous = maxOver(kFirstIntervals);
  // Each grid contains the points of the one before, so refining can only uncover a larger gap.
  // With a precision of 0.001, maxima of 0.0100 and then 0.0104 end the search with 0.0104.
  for (int intervals = 2 * kFirstIntervals; intervals <= kMaxIntervals; intervals *= 2) {
    const double next = maxOver(intervals);
    if (std::fabs(next - previous) <= precision) return std::fmax(next, previous);
    previous = next;
  }
  // Reached when the maximum still moved by more than the precision at 1024 intervals; the finest
  // value is given without any sign of that.
  return previous;
}

double KyrEdgeCurveQuality::GetMeasure() const {
  return ComputeGlobalMaxGap(nullptr, nullptr, 0.0);
}

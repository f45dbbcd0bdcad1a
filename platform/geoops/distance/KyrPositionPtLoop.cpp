/*
 * Classifies a (u, v) point against a closed loop of p-curves held as a sampled polygon: it looks
 * first for a p-curve within the tolerance, then for a gap, and reads inside or outside from a
 * winding number when neither is found. The loop is sampled at construction; RunOperator stores
 * the answer and the simple hit, which the getters return once a run has succeeded. Changing the
 * point or the box resets the run, so Run must be called again before the next reading. GetAllHits
 * does not use the stored hit: it measures the p-curves again with a tolerance of its own.
 */
#include "KyrPositionPtLoop.h"

#include <cmath>
#include <limits>

#include "KyrGeoFactory.h"
#include "KyrGeoLoopPolygon.h"
#include "KyrGeoOperatorsError.h"

namespace {
// How close to the p-curves, in tolerances, the polygon is brought about the point.
constexpr double kRefinedSag = 1e-2;
}  // namespace

KyrPositionPtLoop::KyrPositionPtLoop(KyrGeoFactory* factory,
                                     KyrSoftwareConfiguration* configuration,
                                     const KyrSurParam& point, int count,
                                     KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                                     const KyrCrvParam* ends, double tolerance, int keepLoop)
    : KyrGeoOperator(factory, configuration, "KyrPositionPtLoop"),
      point_(point),
      tolerance_(tolerance) {
  (void)keepLoop;
  if (!factory) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, "KyrPositionPtLoop");
  polygon_ = std::make_unique<KyrGeoLoopPolygon>(count, pcurves, starts, ends, "KyrPositionPtLoop");
  // Written as a negated comparison so that a NaN tolerance also falls back to the resolution;
  // `tolerance_ <= 0.0` would let it through.
  if (!(tolerance_ > 0.0)) tolerance_ = factory->GetResolution();
  box_.SetToEmpty();
}

KyrPositionPtLoop::~KyrPositionPtLoop() = default;

KyrPositionPtLoop* KyrCreatePositionPtLoop(KyrGeoFactory* factory,
                                           KyrSoftwareConfiguration* configuration,
                                           const KyrSurParam& point, int count,
                                           KyrPCurve* const* pcurves, const KyrCrvParam* starts,
                                           const KyrCrvParam* ends, double tolerance,
                                           int keepLoop) {
  return new KyrPositionPtLoop(factory, configuration, point, count, pcurves, starts, ends,
                               tolerance, keepLoop);
}

void KyrPositionPtLoop::SetBoxUV(const KyrSurLimits& box) {
  box_ = box;
  ResetRun();
}

// The sampled polygon does not depend on the point, so it is kept and the next run only measures
// again.
void KyrPositionPtLoop::SetSurParam(const KyrSurParam& point) {
  point_ = point;
  ResetRun();
}

void KyrPositionPtLoop::SetMultiRunOptimization(bool) {}

// Takes the nearest of the chords between the curve's first and last vertices and interpolates the
// parameter linearly along it: between vertices at 2 and 4, a ratio of 0.25 gives 2.5. On a tie
// the earlier chord stays.
double KyrPositionPtLoop::DistanceToCurve(int i, double& param) const {
  const auto& vertices = polygon_->GetVertices();
  double best = std::numeric_limits<double>::infinity();
  param = vertices[polygon_->FirstOf(i)].param;
  for (int k = polygon_->FirstOf(i); k < polygon_->LastOf(i); ++k) {
    double ratio = 0.0;
    const double d = KyrGeoLoopPolygon::DistanceToSegment(point_.GetU(), point_.GetV(),
                                                          vertices[k], vertices[k + 1], ratio);
    if (d < best) {
      best = d;
      param = vertices[k].param + ratio * (vertices[k + 1].param - vertices[k].param);
    }
  }
  return best;
}

int KyrPositionPtLoop::RunOperator() {
  result_ = -1;
  hitIndex_ = -1;
  hitParam_ = 0.0;
  inGap_ = false;
  near_.reset();
  const int count = polygon_->GetCount();
  // An empty loop encloses nothing, so the answer stays -1, with no hit.
  if (count == 0) return 0;
  if (!box_.IsEmpty() && !box_.IsContaining(point_, tolerance_)) return 0;

  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < count; ++i) {
    double param = 0.0;
    const double d = DistanceToCurve(i, param);
    // The strict `<` against `nearest` keeps the lower index on a tie: at a corner shared by
    // curves 2 and 3, both at distance 0, the hit is 2.
    if (d <= tolerance_ && d < nearest) {
      nearest = d;
      hitIndex_ = i;
      hitParam_ = param;
    }
  }
  if (hitIndex_ >= 0) {
    result_ = 0;
    return 0;
  }
  // Not on a p-curve: a point on a join longer than the tolerance lies in a gap.
  const auto& vertices = polygon_->GetVertices();
  // The modulo closes the loop: with three p-curves the joins are 0-1, 1-2 and 2-0, and a single
  // p-curve is joined to its own start.
  for (int i = 0; i < count; ++i) {
    const auto& end = vertices[polygon_->LastOf(i)];
    const auto& next = vertices[polygon_->FirstOf((i + 1) % count)];
    if (std::hypot(next.u - end.u, next.v - end.v) <= tolerance_) continue;
    double ratio = 0.0;
    if (KyrGeoLoopPolygon::DistanceToSegment(point_.GetU(), point_.GetV(), end, next, ratio) <=
        tolerance_) {
      result_ = 0;
      inGap_ = true;
      // The ratio runs from `end` (0) to `next` (1), so up to the middle the hit is the end of
      // curve i, and beyond it the start of the following curve.
      if (ratio <= 0.5) {
        hitIndex_ = i;
        hitParam_ = end.param;
      } else {
        hitIndex_ = (i + 1) % count;
        hitParam_ = next.param;
      }
      return 0;
    }
  }
  // The sampled polygon of a curved p-curve strays from it by far more than the tolerance (a
  // circle of radius 2 in 64 segments: 2.4e-3), and a point between a chord and its arc took the
  // chord's side: inside or outside is read on the polygon refined about the point on the
  // p-curves, whatever the sampling. The frontier stays the sampled polygon's band.
  near_ = std::make_unique<KyrGeoLoopPolygon>(polygon_->RefinedAbout(
      point_.GetU(), point_.GetV(), tolerance_, kRefinedSag * tolerance_));
  // A loop run the other way round winds -1 about an inner point, so the test is for nonzero and
  // not for positive.
  result_ = near_->WindingNumber(point_.GetU(), point_.GetV()) != 0 ? 1 : -1;
  return 0;
}

int KyrPositionPtLoop::GetResult() const {
  RequireRun("KyrPositionPtLoop::GetResult");
  return result_;
}

// A plain hit on a p-curve also returns false; `index` >= 0 is what tells a hit from none.
bool KyrPositionPtLoop::GetSimpleHit(int& index, KyrCrvParam& param) const {
  RequireRun("KyrPositionPtLoop::GetSimpleHit");
  index = hitIndex_;
  param = KyrCrvParam(hitParam_);
  return hitIndex_ >= 0 && inGap_;
}

// Neither the box nor the gaps count here: a point in the middle of a wide gap can have no hits
// although GetResult answers 0.
int KyrPositionPtLoop::GetAllHits(double tolerance, std::vector<int>& indices,
                                  std::vector<KyrCrvParam>& params) const {
  RequireRun("KyrPositionPtLoop::GetAllHits");
  indices.clear();
  params.clear();
  if (!(tolerance > 0.0)) tolerance = tolerance_;
  for (int i = 0; i < polygon_->GetCount(); ++i) {
    double param = 0.0;
    if (DistanceToCurve(i, param) <= tolerance) {
      indices.push_back(i);
      params.emplace_back(param);
    }
  }
  return static_cast<int>(indices.size());
}

bool KyrPositionPtLoop::IsInGap() const {
  RequireRun("KyrPositionPtLoop::IsInGap");
  return inGap_;
}

// Needs no run, since it depends only on the polygon and the tolerance, both fixed at
// construction. The join test must stay the same as in RunOperator, or the count would disagree
// with IsInGap.
int KyrPositionPtLoop::GetNumberOfGaps() const {
  const auto& vertices = polygon_->GetVertices();
  const int count = polygon_->GetCount();
  int gaps = 0;
  for (int i = 0; i < count; ++i) {
    const auto& end = vertices[polygon_->LastOf(i)];
    const auto& next = vertices[polygon_->FirstOf((i + 1) % count)];
    if (std::hypot(next.u - end.u, next.v - end.v) > tolerance_) ++gaps;
  }
  return gaps;
}

/*
 * Turns a loop of p-curves into one flat list of (u, v) vertices and answers area, winding number
 * and distance questions on it. The constructor samples the curves in loop order, first_ marking
 * where each one begins. RefinedAbout builds a second polygon with more vertices near a given
 * point and leaves the first unchanged. The area and winding sums close the loop by wrapping from
 * the last vertex to the first.
 */
#include "KyrGeoLoopPolygon.h"

#include <cmath>

#include "KyrCastCache.h"
#include "KyrGeoOperatorsError.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"

KyrGeoLoopPolygon::KyrGeoLoopPolygon(int count, KyrPCurve* const* pcurves,
                                     const KyrCrvParam* starts, const KyrCrvParam* ends,
                                     const char* member) {
  if (count < 0 || (count > 0 && (!pcurves || !starts || !ends)))
    throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
  // The room of every array is taken at once: a line gives two samples, any other curve
  // kSamplesPerCurve + 1 (the polygon is made for each point asked against a loop).
  std::size_t samples = 0;
  // Checks each p-curve for null before the second pass uses it. One p-line and one other curve
  // make 2 + 65 = 67 vertices.
  for (int i = 0; i < count; ++i) {
    if (!pcurves[i]) throw KyrGeoOperatorsError(KyrGeoOperatorsError::kBadArgument, member);
    samples += KyrCachedCast<const KyrPLine>(pcurves[i]) ? 2 : kSamplesPerCurve + 1;
  }
  first_.reserve(count);
  pcurves_.reserve(count);
  vertices_.reserve(samples);
  for (int i = 0; i < count; ++i) {
    const KyrPCurve* pcurve = pcurves[i];
    first_.push_back(static_cast<int>(vertices_.size()));
    pcurves_.push_back(pcurve);
    const int steps = KyrCachedCast<const KyrPLine>(pcurve) ? 1 : kSamplesPerCurve;
    const double t0 = starts[i].GetParam();
    const double t1 = ends[i].GetParam();
    // Both ends are sampled, so 64 steps give 65 vertices. When t1 is less than t0 the step is
    // negative and the curve is simply walked backwards.
    for (int k = 0; k <= steps; ++k) {
      // The last sample is the end parameter itself, not a rounded sum.
      const double t = k == steps ? t1 : t0 + (t1 - t0) * (static_cast<double>(k) / steps);
      const KyrSurParam uv = pcurve->EvalParam(KyrCrvParam(t));
      vertices_.push_back({uv.GetU(), uv.GetV(), i, t});
    }
  }
}

namespace {
// Deep enough to bring a segment of a sampled p-curve far below any tolerance.
constexpr int kMaxRefinement = 24;
}  // namespace

KyrGeoLoopPolygon KyrGeoLoopPolygon::RefinedAbout(double u, double v, double reach,
                                                  double sag) const {
  KyrGeoLoopPolygon refined;
  // Must be set before the loop: Refine runs on the new polygon and evaluates the curves through
  // its own pcurves_.
  refined.pcurves_ = pcurves_;
  refined.first_.reserve(first_.size());
  refined.vertices_.reserve(vertices_.size());
  for (int i = 0; i < GetCount(); ++i) {
    refined.first_.push_back(static_cast<int>(refined.vertices_.size()));
    refined.vertices_.push_back(vertices_[FirstOf(i)]);
    const bool line = KyrCachedCast<const KyrPLine>(pcurves_[i]) != nullptr;
    for (int k = FirstOf(i); k < LastOf(i); ++k) {
      // Refine adds only inner vertices; the end of the segment is appended after it, so each
      // original vertex is kept once. The vertices passed belong to this polygon, not to the
      // refined one, so they stay valid while the refined list grows and reallocates.
      if (!line) refined.Refine(vertices_[k], vertices_[k + 1], u, v, reach, sag, 0);
      refined.vertices_.push_back(vertices_[k + 1]);
    }
  }
  return refined;
}

// Appends the vertices strictly between a and b (both on p-curve a.curve).
void KyrGeoLoopPolygon::Refine(const Vertex& a, const Vertex& b, double u, double v,
                               double reach, double sag, int depth) {
  // Bounds the recursion when the offset never falls to sag: a segment's parameter span is halved
  // at most 24 times.
  if (depth >= kMaxRefinement) return;
  const double t = 0.5 * (a.param + b.param);
  const KyrSurParam uv = pcurves_[a.curve]->EvalParam(KyrCrvParam(t));
  const Vertex middle{uv.GetU(), uv.GetV(), a.curve, t};
  double ratio = 0.0;
  const double offset = DistanceToSegment(middle.u, middle.v, a, b, ratio);
  if (offset <= sag) return;
  // The curve may bulge from its chord towards the point, hence the allowance. With reach 0.1 and
  // offset 0.02, a segment is still split at distance 0.14 and left alone beyond it.
  if (DistanceToSegment(u, v, a, b, ratio) > reach + 2.0 * offset) return;
  // First half, middle, second half: this order keeps the vertices in sequence along the curve,
  // which the area, the winding number and LastOf rely on.
  Refine(a, middle, u, v, reach, sag, depth + 1);
  vertices_.push_back(middle);
  Refine(middle, b, u, v, reach, sag, depth + 1);
}

double KyrGeoLoopPolygon::TwiceSignedArea() const {
  double area = 0.0;
  const size_t n = vertices_.size();
  if (n == 0) return 0.0;
  // Centred on the first vertex so that far-away loops keep their precision.
  const double u0 = vertices_[0].u, v0 = vertices_[0].v;
  // Sums the cross products of successive edges. The unit square (0,0), (1,0), (1,1), (0,1) gives
  // 0 + 1 + 1 + 0 = 2, twice its area; walked the other way it gives -2.
  for (size_t k = 0; k < n; ++k) {
    const Vertex& a = vertices_[k];
    const Vertex& b = vertices_[(k + 1) % n];
    area += (a.u - u0) * (b.v - v0) - (b.u - u0) * (a.v - v0);
  }
  return area;
}

int KyrGeoLoopPolygon::WindingNumber(double u, double v) const {
  int winding = 0;
  const size_t n = vertices_.size();
  for (size_t k = 0; k < n; ++k) {
    const Vertex& a = vertices_[k];
    const Vertex& b = vertices_[(k + 1) % n];
    const double side = (b.u - a.u) * (v - a.v) - (u - a.u) * (b.v - a.v);
    // An upward edge counts when a.v <= v < b.v, a downward one when b.v <= v < a.v. These
    // half-open ranges count a vertex lying exactly at height v once where the polygon passes
    // through it, and leave out horizontal edges.
    if (a.v <= v) {
      if (b.v > v && side > 0.0) ++winding;
    } else if (b.v <= v && side < 0.0) {
      --winding;
    }
  }
  return winding;
}

double KyrGeoLoopPolygon::DistanceToSegment(double u, double v, const Vertex& a, const Vertex& b,
                                            double& ratio) {
  const double du = b.u - a.u, dv = b.v - a.v;
  const double length2 = du * du + dv * dv;
  // A segment of zero length takes ratio 0, which avoids a division by zero and measures to a. For
  // a = (0,0), b = (2,0) and the point (3,1), the raw ratio 6/4 is clamped to 1 and the distance
  // is hypot(1, 1).
  ratio = length2 > 0.0 ? ((u - a.u) * du + (v - a.v) * dv) / length2 : 0.0;
  if (ratio < 0.0) ratio = 0.0;
  if (ratio > 1.0) ratio = 1.0;
  return std::hypot(u - (a.u + ratio * du), v - (a.v + ratio * dv));
}

// The explicit checks of the geometry of edges and of points on edge curves: gaps between the
// curves of an edge, degenerated arcs, knots, inner discontinuities, straight curves of too high
// a degree, curvature, inflections and the kinds of the curves. Each curve is read through its
// form (KyrVqExplicitCheckGeometry::FormOf): lines, conics and helices are one arc, B-splines,
// p-splines and polylines one arc per span, procedural curves one arc over their limits.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathConstants.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrTolerance.h"
#include "KyrVqEdge.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqHashTab_CurveWithListOfIdxArcAndLength.h"
#include "KyrVq_CHECKUP.h"

using namespace KyrVqExplicitCheckGeometry;

namespace {

// Samples taken along an edge by the checks that measure along it.
constexpr int kEdgeSamples = 32;

// The curves of `edge` with the stretch of each that the edge covers, in the curve's own
// parameter; empty when the edge has no curve.
struct CurveOnEdge {
  KyrCurve* curve = nullptr;
  CurveForm form;
  double low = 0.0;
  double high = 0.0;
};
std::vector<CurveOnEdge> CurvesOf(KyrVqEdge* edge) {
  std::vector<CurveOnEdge> curves;
  const EdgeStretch stretch = StretchOf(edge);
  for (KyrCurve* leaf : StretchCurves(stretch)) {
    CurveOnEdge on;
    on.curve = leaf;
    on.form = FormOf(leaf);
    if (LeafRange(stretch, leaf, on.low, on.high)) curves.push_back(on);
  }
  return curves;
}

// The inner arc limits of `on` strictly inside its stretch, each with the index of the arc that
// ends there.
std::vector<std::pair<int, double>> InnerBreaks(const CurveOnEdge& on) {
  std::vector<std::pair<int, double>> breaks;
  const std::vector<ArcSpan> arcs = ArcsIn(on.form, on.low, on.high);
  for (std::size_t k = 0; k + 1 < arcs.size(); ++k) breaks.push_back({arcs[k].index, arcs[k].high});
  return breaks;
}

// The measures of continuity of the edge's curves at their inner arc limits, each list as
// (arc index, measure) pairs: the gap between the two arcs' points, the turn of the tangent in
// degrees and the curvature ratio where the tangent goes on; the thresholds as
// CheckEdge_DiscontinuityGx takes them.
void OwnContinuity(KyrVqEdge* edge, double g0Gap, double g1Max, double g1Min, double g2Max,
                   double g2Min, double g2Infinite, std::vector<double> (&measures)[3]) {
  for (const CurveOnEdge& on : CurvesOf(edge)) {
    for (auto [index, at] : InnerBreaks(on)) {
      // The arc before the limit is read at its end from three parameters just before it (a
      // quadratic extrapolation, exact to the cube of the step; a spline evaluated at a knot is
      // the next span).
      const double step = 1e-5 * std::max(1e-3, on.high - on.low);
      const KyrCrvParam before[3] = {KyrCrvParam(at - step), KyrCrvParam(at - 2.0 * step),
                                     KyrCrvParam(at - 3.0 * step)};
      auto left = [](auto f) { return f(0) * 3.0 - f(1) * 3.0 + f(2); };
      const KyrCrvParam after(at);
      const KyrMathVector end = left([&](int k) { return on.curve->EvalPoint(before[k]) - KyrMathPoint(); });
      const double gap = (KyrMathPoint() + end).DistanceTo(on.curve->EvalPoint(after));
      if (gap > g0Gap) measures[0].insert(measures[0].end(), {double(index), gap});
      const KyrMathVector tangent =
          left([&](int k) { return on.curve->EvalFirstDerivative(before[k]); });
      const double turn = AngleDeg(tangent, on.curve->EvalFirstDerivative(after));
      if (turn > g1Min && (g1Max < 0.0 || turn <= g1Max))
        measures[1].insert(measures[1].end(), {double(index), turn});
      if (turn > g1Min) continue;
      const double ca = left([&](int k) { return CurvatureAt(*on.curve, before[k]); });
      const double cb = CurvatureAt(*on.curve, after);
      if (g2Infinite > 0.0 && (ca > g2Infinite || cb > g2Infinite)) continue;
      const double ratio = CurvatureRatio(ca, cb);
      if (ratio > g2Min && (g2Max < 0.0 || ratio <= g2Max))
        measures[2].insert(measures[2].end(), {double(index), ratio});
    }
  }
}

// Records the continuity measures asked by `mask` (bit 0 G0, 1 G1, 2 G2) after their thresholds.
void RecordContinuity(KyrVq_CHECKUP& checkup, KyrOrxObject* object, int mask,
                      const std::vector<double> (&heads)[3], const std::vector<double> (&measures)[3]) {
  const char* names[3] = {"Edge.DiscontinuityG0", "Edge.DiscontinuityG1", "Edge.DiscontinuityG2"};
  for (int order = 0; order < 3; ++order) {
    if (!(mask & (1 << order)) || measures[order].size() < 2) continue;
    std::vector<double> values = heads[order];
    values.insert(values.end(), measures[order].begin(), measures[order].end());
    Record(checkup, names[order], {object}, values);
  }
}

// The signed curvatures along `on` in the plane of `normal`, sampled `count` + 1 times per arc,
// with their points and the arc of each.
struct Bend {
  int arc = 0;
  double curvature = 0.0;
  KyrMathPoint point;
};
// The bends of `on` over `arcs`, kEdgeSamples per arc, in the plane the curve bends in (the
// first binormal met); a curvature below 1 / `radius` (radius > 0) is read as none. Empty when
// the curve does not lie in one plane.
std::vector<Bend> BendsOf(const CurveOnEdge& on, const std::vector<ArcSpan>& arcs, double radius) {
  std::vector<Bend> bends;
  KyrMathVector normal;
  bool planeKnown = false;
  for (const ArcSpan& arc : arcs) {
    for (int k = 0; k <= kEdgeSamples; ++k) {
      const KyrCrvParam at(arc.low + (arc.high - arc.low) * static_cast<double>(k) / kEdgeSamples);
      const KyrMathVector first = on.curve->EvalFirstDerivative(at);
      const double speed = first.Norm();
      if (speed <= 0.0) continue;
      KyrMathVector binormal = first.Cross(on.curve->EvalSecondDerivative(at));
      const double bending = binormal.Norm();
      double curvature = 0.0;
      if (bending > 1e-12 * speed * speed) {
        if (!planeKnown) {
          normal = binormal * (1.0 / bending);
          planeKnown = true;
        }
        // A binormal off the plane's normal: the curve is not planar.
        if (binormal.Cross(normal).Norm() > 1e-6 * bending) return {};
        curvature = binormal.Dot(normal) / (speed * speed * speed);
        if (radius > 0.0 && std::fabs(curvature) < 1.0 / radius) curvature = 0.0;
      }
      bends.push_back({arc.index, curvature, on.curve->EvalPoint(at)});
    }
  }
  return bends;
}

}  // namespace

void KyrVqExplicitCheckServices::CheckEdge_GapXYZ(Object object, CheckUp checkup, KyrOrxHashTable*,
                                                  double tolerance) {
  KyrVqEdge* edge = AsEdge(object);
  const EdgeStretch stretch = StretchOf(edge);
  if (!stretch.curve) return;
  // The farthest that a curve of the edge strays from the edge curve's point along the edge.
  double gap = 0.0;
  const std::vector<KyrCurve*> leaves = LeafCurves(stretch.curve);
  for (int k = 0; k <= kEdgeSamples; ++k) {
    const KyrCrvParam at = stretch.At(static_cast<double>(k) / kEdgeSamples);
    const KyrMathPoint reference = stretch.curve->EvalPoint(at);
    for (KyrCurve* leaf : leaves) {
      KyrCrvParam on;
      if (stretch.curve->ConvertParam(stretch.curve, at, leaf, on))
        gap = std::max(gap, reference.DistanceTo(leaf->EvalPoint(on)));
    }
  }
  if (gap > tolerance) Record(checkup, "Edge.GapXYZ", {object}, {gap, tolerance});
}

void KyrVqExplicitCheckServices::CheckEdge_ArcLengthDegenerated(
    Object object, CheckUp checkup, KyrOrxHashTable*, double minLength, double maxLength,
    bool refOnly, KyrVqHashTab_CurveWithListOfIdxArcAndLength* arcs) {
  std::vector<CurveOnEdge> curves = CurvesOf(AsEdge(object));
  if (refOnly && curves.size() > 1) curves.erase(curves.begin() + 1, curves.end());
  std::vector<double> values = {minLength, maxLength};
  for (const CurveOnEdge& on : curves) {
    // Each arc that the edge meets, measured over the stretch of it that the edge covers. The
    // lengths measured are kept per curve for the other edges of the run.
    KyrVqListOfIdxArcAndLength* known =
        arcs ? static_cast<KyrVqListOfIdxArcAndLength*>(arcs->table.LocateAssoc(on.curve))
             : nullptr;
    const bool own = !known;
    if (!known) {
      known = new KyrVqListOfIdxArcAndLength;
      for (const ArcSpan& arc : ArcsIn(on.form, on.low, on.high)) {
        known->indices.Append(arc.index);
        known->lengths.Append(LengthBetween(*on.curve, arc.low, arc.high, 4 * kEdgeSamples));
      }
      if (arcs) arcs->table.Insert(on.curve, known);
    }
    for (int i = 1; i <= known->lengths.Size(); ++i) {
      const double length = known->lengths[i];
      if (length < minLength || (maxLength > minLength && length > maxLength)) {
        values.push_back(known->indices[i]);
        values.push_back(length);
      }
    }
    if (own && !arcs) delete known;
  }
  if (values.size() > 2) Record(checkup, "Edge.ArcLengthDegenerated", {object}, values);
}

void KyrVqExplicitCheckServices::CheckEdge_KnotsInSideRange(Object object, CheckUp checkup,
                                                            double min, double max) {
  // The knots of each curve that lie on the edge's stretch; two consecutive knots closer than
  // the range's maximum but not confused within its minimum are reported.
  for (const CurveOnEdge& on : CurvesOf(AsEdge(object))) {
    const double slack = 1e-9 * std::max(1.0, on.high - on.low);
    std::vector<std::pair<int, double>> knots;
    for (std::size_t k = 0; k < on.form.breaks.size(); ++k)
      if (on.form.breaks[k] >= on.low - slack && on.form.breaks[k] <= on.high + slack)
        knots.push_back({static_cast<int>(k + 1), on.form.breaks[k]});
    for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
      const double gap = knots[k + 1].second - knots[k].second;
      if (gap >= min && gap <= max)
        Record(checkup, "Edge.KnotsInSideRange", {object},
               {static_cast<double>(knots[k].first), static_cast<double>(knots[k + 1].first),
                knots[k].second, knots[k + 1].second, min, max});
    }
  }
}

void KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Object object, CheckUp checkup, bool g0,
                                                           bool g1, bool g2) {
  if (!g0 && !g1 && !g2) return;
  // The thresholds are the factory's defaults: 100 resolutions, the angular tolerance and the
  // relative test's epsilon; no maximum angle or ratio, no infinite curvature.
  KyrGeoFactory* factory = object ? object->GetFactory() : nullptr;
  if (!factory) return;
  const KyrTolerance& tolerance = factory->GetTolerance();
  const double gap = 100.0 * tolerance.GetResolution();
  const double angle = tolerance.GetAngleTolerance() / KyrDegreeToRadian;
  const double ratio = tolerance.GetEpsgForRelativeTest();
  std::vector<double> measures[3];
  OwnContinuity(AsEdge(object), gap, -1.0, angle, -1.0, ratio, -1.0, measures);
  const std::vector<double> heads[3] = {{gap}, {angle, -1.0}, {ratio, -1.0, -1.0}};
  RecordContinuity(checkup, object, (g0 ? 1 : 0) | (g1 ? 2 : 0) | (g2 ? 4 : 0), heads, measures);
}

// The parameter form: the continuity between the arcs of the edge's curves is the topological
// operators' measure, which fills one list per order with (arc index, measure) pairs. When the
// measure bridge answers none, the edge's own measure at the inner limits of its curves' arcs
// stands.
void KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Object object, CheckUp checkup, int mask,
                                                           double g0Gap, double g1Max, double g1Min,
                                                           double g2Max, double g2Min,
                                                           double g2Infinite) {
  KyrVqEdge* edge = AsEdge(object);
  const EdgeStretch stretch = StretchOf(edge);
  if (mask == 0 || !stretch.curve) return;
  KyrListPtrKyrCurve curves;
  KyrRawCollint orientations;
  KyrListPtrKyrCrvLimits limits;
  for (KyrCurve* leaf : LeafCurves(stretch.curve)) {
    curves.Append(leaf);
    orientations.Append(1);
    auto* own = new KyrCrvLimits;
    leaf->GetLimits(*own);
    limits.Append(own);
  }
  KyrRawColldouble bridged[3];
  const int status = KyrExplicitCheckOperatorTopOpBridge::ComputeCurveGContinuity(
      edge->GetFactory(), nullptr, curves, orientations, limits, g0Gap, g1Max, g1Min, g2Max, g2Min,
      g2Infinite, true, bridged[0], bridged[1], bridged[2]);
  for (KyrCrvLimits* own : limits) delete own;
  std::vector<double> measures[3];
  if (status != 0) {
    OwnContinuity(edge, g0Gap, g1Max, g1Min, g2Max, g2Min, g2Infinite, measures);
  } else {
    for (int order = 0; order < 3; ++order)
      for (int i = 1; i + 1 <= bridged[order].Size(); i += 2)
        measures[order].insert(measures[order].end(), {bridged[order][i], bridged[order][i + 1]});
  }
  const std::vector<double> heads[3] = {{g0Gap}, {g1Min, g1Max}, {g2Min, g2Max, g2Infinite}};
  RecordContinuity(checkup, object, mask, heads, measures);
}

void KyrVqExplicitCheckServices::CheckEdge_LinearEdgeCurveWithOverSizedPolDeg(Object object,
                                                                              CheckUp checkup,
                                                                              double tolerance) {
  KyrVqEdge* edge = AsEdge(object);
  const EdgeStretch stretch = StretchOf(edge);
  if (!stretch.curve) return;
  // The highest polynomial degree among the edge's curves (curves without one have none).
  int degree = 0;
  for (const CurveOnEdge& on : CurvesOf(edge)) degree = std::max(degree, on.form.degree);
  if (degree <= 1) return;
  // How far the edge strays from the segment between its ends.
  const KyrMathPoint a = stretch.curve->EvalPoint(stretch.start);
  const KyrMathPoint b = stretch.curve->EvalPoint(stretch.end);
  const KyrMathVector chord = b - a;
  const double chordLength2 = chord.SquareNorm();
  double deviation = 0.0;
  for (int k = 1; k < kEdgeSamples; ++k) {
    const KyrMathPoint p =
        stretch.curve->EvalPoint(stretch.At(static_cast<double>(k) / kEdgeSamples));
    double t = chordLength2 > 0.0 ? (p - a).Dot(chord) / chordLength2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    deviation = std::max(deviation, p.DistanceTo(a + chord * t));
  }
  if (deviation <= tolerance)
    Record(checkup, "Edge.LinearEdgeCurveWithOverSizedPolDeg", {object},
           {tolerance, static_cast<double>(degree), 1.0, deviation});
}

void KyrVqExplicitCheckServices::CheckEdge_NulCurvatureRadius(Object object, CheckUp checkup,
                                                              double radius) {
  const EdgeStretch stretch = StretchOf(AsEdge(object));
  if (!stretch.curve) return;
  // The sharpest point along the edge.
  double curvature = 0.0;
  KyrCrvParam where = stretch.start;
  for (int k = 0; k <= kEdgeSamples; ++k) {
    const KyrCrvParam at = stretch.At(static_cast<double>(k) / kEdgeSamples);
    const double c = CurvatureAt(*stretch.curve, at);
    if (c > curvature) {
      curvature = c;
      where = at;
    }
  }
  if (curvature <= 0.0 || 1.0 / curvature >= radius) return;
  const KyrMathPoint point = stretch.curve->EvalPoint(where);
  Record(checkup, "Edge.NulCurvatureRadius", {object},
         {1.0 / curvature, where.GetParam(), point.GetX(), point.GetY(), point.GetZ(), radius});
}

void KyrVqExplicitCheckServices::CheckEdge_WavyPlanarCurve(Object object, CheckUp checkup,
                                                           int nbArcs, int nbInflections,
                                                           double radius) {
  if (nbArcs < 0 || nbInflections < 0) return;
  std::vector<double> values = {radius, 0.0};
  // Each curve of the edge, its arcs gathered `nbArcs` at a time (all in one group for 0).
  for (const CurveOnEdge& on : CurvesOf(AsEdge(object))) {
    const std::vector<ArcSpan> arcs = ArcsIn(on.form, on.low, on.high);
    const std::vector<Bend> bends = BendsOf(on, arcs, radius);
    if (bends.empty()) continue;
    const std::size_t size = nbArcs > 0 ? static_cast<std::size_t>(nbArcs) : arcs.size();
    for (std::size_t first = 0; first < arcs.size(); first += size) {
      const std::size_t last = std::min(arcs.size(), first + size) - 1;
      // The points where the signed curvature changes its sign inside the group (a curvature
      // below the straight threshold keeps the sign before it).
      std::vector<KyrMathPoint> inflections;
      double sign = 0.0;
      for (const Bend& bend : bends) {
        if (bend.arc < arcs[first].index || bend.arc > arcs[last].index) continue;
        if (bend.curvature == 0.0) continue;
        const double now = bend.curvature > 0.0 ? 1.0 : -1.0;
        if (sign != 0.0 && now != sign) inflections.push_back(bend.point);
        sign = now;
      }
      if (static_cast<int>(inflections.size()) <= nbInflections) continue;
      values[1] += 1.0;
      values.insert(values.end(), {static_cast<double>(arcs[first].index),
                                   static_cast<double>(arcs[last].index),
                                   static_cast<double>(inflections.size())});
      for (const KyrMathPoint& point : inflections)
        values.insert(values.end(), {point.GetX(), point.GetY(), point.GetZ()});
    }
  }
  if (values[1] > 0.0) Record(checkup, "Edge.WavyPlanarCurve", {object}, values);
}

void KyrVqExplicitCheckServices::CheckEdge_WithAnalyticalOrProceduralCurve(Object object,
                                                                           CheckUp checkup) {
  // 1 when a curve of the edge is analytical, 2 when one is procedural, 3 for both; an edge of
  // free-form curves only is not reported.
  int kinds = 0;
  for (const CurveOnEdge& on : CurvesOf(AsEdge(object))) {
    if (on.form.kind == CurveKind::kAnalytical) kinds |= 1;
    if (on.form.kind == CurveKind::kProcedural) kinds |= 2;
  }
  if (kinds != 0)
    Record(checkup, "Edge.WithAnalyticalOrProceduralCurve", {object}, {static_cast<double>(kinds)});
}

void KyrVqExplicitCheckServices::CheckPOEC_GapXYZ(Object object, CheckUp checkup) {
  auto* point = object && object->IsATypeOf(kPointOnEdgeCurve)
                    ? dynamic_cast<KyrPointOnEdgeCurve*>(object)
                    : nullptr;
  if (!point || point->GetNumberOfPairs() < 2) return;
  const double tolerance = 100.0 * ResolutionOf(object);
  // The distance of each place of the point from its first place.
  std::vector<KyrMathPoint> places;
  for (int k = 1; k <= point->GetNumberOfPairs(); ++k) {
    KyrCurve* curve = nullptr;
    KyrCrvParam param;
    if (point->GetPair(k, curve, param) && curve) places.push_back(curve->EvalPoint(param));
  }
  if (places.size() < 2) return;
  std::vector<double> values = {tolerance};
  double gap = 0.0;
  for (std::size_t k = 1; k < places.size(); ++k) {
    values.push_back(places[0].DistanceTo(places[k]));
    gap = std::max(gap, values.back());
  }
  if (gap > tolerance) Record(checkup, "POEC.GapXYZ", {object}, values);
}

// The explicit checks of the geometry of edges and of points on edge curves: gaps between the
// curves of an edge, degenerated arcs, knots, inner discontinuities, straight curves of too high
// a degree, curvature, inflections and the kinds of the curves. Lines, circles and lines of
// parameters are read here; the forms of other curves (their arcs, knots and inflections) are
// owed by each check that needs them.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCircle.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrExplicitCheckOperatorTopOpBridge.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrVqEdge.h"
#include "KyrVqExplicitCheckGeometry.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqHashTab_CurveWithListOfIdxArcAndLength.h"
#include "KyrVq_CHECKUP.h"

using namespace KyrVqExplicitCheckGeometry;

namespace {

// Samples taken along an edge by the checks that measure along it.
constexpr int kEdgeSamples = 32;

// Whether every curve of the edge curve of `edge` is analytical; `member` names the check that
// meets a curve of another kind.
bool AllAnalytical(KyrVqEdge* edge, const char* member) {
  const EdgeStretch stretch = StretchOf(edge);
  if (!stretch.curve) return false;
  for (KyrCurve* leaf : LeafCurves(stretch.curve))
    if (!IsAnalyticalCurve(leaf)) KYR_NOT_YET_BUILT(member);
  return true;
}

// The length of `leaf`, a curve of the edge curve of `stretch`, over the edge's stretch, by
// chords over the edge's samples (exact on lines).
double LengthOnCurve(const EdgeStretch& stretch, KyrCurve* leaf) {
  double length = 0.0;
  KyrMathPoint previous;
  for (int k = 0; k <= 4 * kEdgeSamples; ++k) {
    KyrCrvParam on;
    if (!stretch.curve->ConvertParam(
            stretch.curve, stretch.At(static_cast<double>(k) / (4 * kEdgeSamples)), leaf, on))
      return 0.0;
    const KyrMathPoint point = leaf->EvalPoint(on);
    if (k > 0) length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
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
  KyrVqEdge* edge = AsEdge(object);
  if (!AllAnalytical(edge,
                     "KyrVqExplicitCheckServices::CheckEdge_ArcLengthDegenerated (the arcs "
                     "of curves other than lines and circles)"))
    return;
  const EdgeStretch stretch = StretchOf(edge);
  std::vector<KyrCurve*> curves = LeafCurves(stretch.curve);
  if (refOnly && curves.size() > 1) curves.erase(curves.begin() + 1, curves.end());
  std::vector<double> values = {minLength, maxLength};
  for (KyrCurve* leaf : curves) {
    // A line or a circle is one arc: its stretch along the edge. The lengths measured are kept
    // per curve for the other edges of the run.
    KyrVqListOfIdxArcAndLength* known =
        arcs ? static_cast<KyrVqListOfIdxArcAndLength*>(arcs->table.LocateAssoc(leaf)) : nullptr;
    if (!known) {
      known = new KyrVqListOfIdxArcAndLength;
      known->indices.Append(1);
      known->lengths.Append(LengthOnCurve(stretch, leaf));
      if (arcs) arcs->table.Insert(leaf, known);
    }
    for (int i = 1; i <= known->lengths.Size(); ++i) {
      const double length = known->lengths[i];
      if (length < minLength || (maxLength > minLength && length > maxLength)) {
        values.push_back(known->indices[i]);
        values.push_back(length);
      }
    }
    if (!arcs) delete known;
  }
  if (values.size() > 2) Record(checkup, "Edge.ArcLengthDegenerated", {object}, values);
}

void KyrVqExplicitCheckServices::CheckEdge_KnotsInSideRange(Object object, CheckUp, double,
                                                            double) {
  // Lines and circles are one arc each: they hold no knot between their ends.
  AllAnalytical(AsEdge(object),
                "KyrVqExplicitCheckServices::CheckEdge_KnotsInSideRange (the "
                "knots of curves other than lines and circles)");
}

void KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx(Object object, CheckUp, bool g0, bool g1,
                                                           bool g2) {
  if (!g0 && !g1 && !g2) return;
  // Lines and circles are smooth along their one arc: no discontinuity inside an edge.
  AllAnalytical(AsEdge(object),
                "KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx (the arcs "
                "of curves other than lines and circles)");
}

// The parameter form: the continuity between the arcs of the edge's curves is the topological
// operators' measure, which fills one list per order with (arc index, measure) pairs. The lists
// start as the edge's own measure, which stands when the measure bridge answers none: lines and
// circles are one arc each, so they hold no junction to measure.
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
  KyrRawColldouble measures[3];
  const int status = KyrExplicitCheckOperatorTopOpBridge::ComputeCurveGContinuity(
      edge->GetFactory(), nullptr, curves, orientations, limits, g0Gap, g1Max, g1Min, g2Max, g2Min,
      g2Infinite, true, measures[0], measures[1], measures[2]);
  for (KyrCrvLimits* own : limits) delete own;
  if (status != 0)
    AllAnalytical(edge,
                  "KyrVqExplicitCheckServices::CheckEdge_DiscontinuityGx (the arcs of curves "
                  "other than lines and circles, when the measure bridge answers none)");
  const char* names[3] = {"Edge.DiscontinuityG0", "Edge.DiscontinuityG1", "Edge.DiscontinuityG2"};
  const std::vector<double> heads[3] = {{g0Gap}, {g1Min, g1Max}, {g2Min, g2Max, g2Infinite}};
  for (int order = 0; order < 3; ++order) {
    if (!(mask & (1 << order)) || measures[order].Size() < 2) continue;
    std::vector<double> values = heads[order];
    for (int i = 1; i + 1 <= measures[order].Size(); i += 2)
      values.insert(values.end(), {measures[order][i], measures[order][i + 1]});
    Record(checkup, names[order], {object}, values);
  }
}

void KyrVqExplicitCheckServices::CheckEdge_LinearEdgeCurveWithOverSizedPolDeg(Object object,
                                                                              CheckUp checkup,
                                                                              double tolerance) {
  KyrVqEdge* edge = AsEdge(object);
  if (!AllAnalytical(edge,
                     "KyrVqExplicitCheckServices::CheckEdge_LinearEdgeCurveWithOverSizedPolDeg"
                     " (the degree of curves other than lines and circles)"))
    return;
  const EdgeStretch stretch = StretchOf(edge);
  int degree = 1;
  for (KyrCurve* leaf : LeafCurves(stretch.curve))
    if (dynamic_cast<KyrCircle*>(leaf)) degree = 2;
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

void KyrVqExplicitCheckServices::CheckEdge_WavyPlanarCurve(Object object, CheckUp, int nbArcs,
                                                           int nbInflections, double) {
  if (nbArcs < 0 || nbInflections < 0) return;
  // Lines have no curvature and circles keep theirs: neither has an inflection point.
  AllAnalytical(AsEdge(object),
                "KyrVqExplicitCheckServices::CheckEdge_WavyPlanarCurve (the "
                "inflections of curves other than lines and circles)");
}

void KyrVqExplicitCheckServices::CheckEdge_WithAnalyticalOrProceduralCurve(Object object,
                                                                           CheckUp checkup) {
  KyrVqEdge* edge = AsEdge(object);
  // Every curve of this platform that an edge can hold is analytical: 1.
  if (AllAnalytical(edge,
                    "KyrVqExplicitCheckServices::CheckEdge_WithAnalyticalOrProceduralCurve"
                    " (curves other than lines and circles)"))
    Record(checkup, "Edge.WithAnalyticalOrProceduralCurve", {object}, {1.0});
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

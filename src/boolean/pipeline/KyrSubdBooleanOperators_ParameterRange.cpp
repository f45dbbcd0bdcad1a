/*
 * Selects the edges that lie on a stretch of a p-curve and tells whether a set of edges covers
 * such a stretch without a gap. Both procedures first bring an edge down to its two ends on the
 * p-curve, each a vertex, a point and a parameter, and pass over an edge that has no such ends.
 * Ends are then compared by place within a tolerance as well as by parameter, so that small
 * differences between neighbouring edges do not count.
 */
#include "KyrSubdBooleanOperators_ParameterRange.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrEdgeCurve.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCurveEnd.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

using End = KyrSubdCurveEnd;

// The two ends of `edge` on `pcurve`; false when the edge's curve does not hold the p-curve or
// an end has no point there.
bool EndsOn(KyrVqEdge* edge, KyrPCurve* pcurve, End& first, End& second) {
  KyrEdgeCurve* curve = edge->GetCurve();
  // The order matters: the curve must hold the p-curve and the ends must be known before their
  // points are asked for parameters on it.
  if (!curve || !curve->HasCurve(pcurve) || !KyrSubdEdgeEnds(edge, first, second)) return false;
  return first.point->GetParam(pcurve, first.param) && second.point->GetParam(pcurve, second.param);
}

}  // namespace

void KyrSubdBooleanOperators::CollectEdgesInParameterRange(
    double tolerance, KyrOrxHashTable& edges, KyrPCurve* pcurve, const KyrCrvParam& start,
    const KyrCrvParam& end, KyrPointOnEdgeCurve* startPoint, KyrPointOnEdgeCurve* endPoint,
    KyrSubdArrayVqEdgeP& out, KyrOrxHashTable* validVertices, KyrVqVertex*& lowestVertex,
    KyrCrvParam& lowest, KyrPointOnEdgeCurve*& lowestPoint, KyrVqVertex*& highestVertex,
    KyrCrvParam& highest, KyrPointOnEdgeCurve*& highestPoint) {
  if (!pcurve || !startPoint || !endPoint) KyrSubdBlockThrowInternalError(0x2000d);
  // For a stretch from 2 to 10 this is 4: an end at the same place as a limit but further than 4
  // from it in parameter is not taken for it, as may happen where the stretch closes on itself.
  const double gap = std::fabs(end.GetParam() - start.GetParam()) / 2;
  const End from{nullptr, startPoint, start};
  const End to{nullptr, endPoint, end};
  bool any = false;
  End low{};
  End high{};
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = static_cast<KyrVqEdge*>(edges.Get(i));
    End a{};
    End b{};
    if (!edge || !EndsOn(edge, pcurve, a, b)) continue;
    const bool validA = !validVertices || validVertices->Locate(a.vertex);
    const bool validB = !validVertices || validVertices->Locate(b.vertex);
    if (!validA && !validB) continue;
    auto inside = [&](const End& x) {
      return KyrSubdCurveEndAtMost(tolerance, from, x, gap) &&
             KyrSubdCurveEndAtMost(tolerance, x, to, gap);
    };
    // Both ends must lie inside, even when only one of them is valid.
    if (!inside(a) || !inside(b)) continue;
    out.Add(edge);
    for (const End* x : {&a, &b}) {
      // An end outside the table cannot become the lowest or the highest, though its edge has been
      // taken. Among ends at one place the first met is kept, because a new one must be strictly
      // beyond it.
      if (!(x == &a ? validA : validB)) continue;
      if (!any || (KyrSubdCurveEndAtMost(tolerance, *x, low, -1.0) &&
                   !KyrSubdCurveEndsConfused(tolerance, *x, low, -1.0)))
        low = *x;
      if (!any || (KyrSubdCurveEndAtMost(tolerance, high, *x, -1.0) &&
                   !KyrSubdCurveEndsConfused(tolerance, *x, high, -1.0)))
        high = *x;
      any = true;
    }
  }
  if (!any) return;
  lowestVertex = low.vertex;
  lowest = low.param;
  lowestPoint = low.point;
  highestVertex = high.vertex;
  highest = high.param;
  highestPoint = high.point;
}

bool KyrSubdBooleanOperators::EdgesCoverParameterRange(
    double resolution, KyrPCurve* pcurve, const KyrCrvParam& low, const KyrCrvParam& high,
    KyrPointOnEdgeCurve* lowPoint, KyrPointOnEdgeCurve* highPoint, KyrSubdArrayVqEdgeP& edges) {
  if (!pcurve || !lowPoint || !highPoint) KyrSubdBlockThrowInternalError(0x2000d);
  // The pieces of the edges along the p-curve, by increasing low end.
  std::vector<std::pair<End, End>> pieces;
  for (int i = 0; i < edges.GetCount(); ++i) {
    End a{};
    End b{};
    if (!edges[i] || !EndsOn(edges[i], pcurve, a, b)) continue;
    // An edge may run against the p-curve; the sweep needs its low end first.
    if (b.param < a.param) std::swap(a, b);
    pieces.emplace_back(a, b);
  }
  std::sort(pieces.begin(), pieces.end(),
            [](const auto& x, const auto& y) { return x.first.param < y.first.param; });
  // The sweep carries the furthest end covered so far. For 0 to 10, the pieces 0-4, 3-7 and 7-10
  // move it to 4, 7 and 10, which covers the stretch; 0-4 followed by 5-10 stops at the gap after
  // 4.
  End reached{nullptr, lowPoint, low};
  const End target{nullptr, highPoint, high};
  for (const auto& piece : pieces) {
    // Pieces beyond the target must not be judged, or a gap after it would fail a stretch already
    // covered.
    if (KyrSubdCurveEndAtMost(resolution, target, reached, -1.0)) break;
    if (!KyrSubdCurveEndAtMost(resolution, piece.first, reached, -1.0))
      return false;  // a gap before it
    // A piece lying within what is covered does not pull the end back: after 0-6, the piece 2-4
    // leaves 6.
    if (piece.second.param > reached.param) reached = piece.second;
  }
  // The pieces may run out before the target without any gap between them. With no piece at all,
  // the answer is true only when the high end is already reached from the low one.
  return KyrSubdCurveEndAtMost(resolution, target, reached, -1.0);
}

// The points of model vertices as their engine vertices share them: the ends of two engine edges
// on one model vertex made adjacent, the point at one end of a model edge replaced.

#include <algorithm>
#include <utility>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCutting.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"

void KyrSubdBooleanOperators::UpdateAdjacentVertices(KyrSubdEdge* first, KyrSubdEdge* second) {
  if (!first || !second) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingVertex* start1 = first->GetStart();
  KyrSubdBoundingVertex* end1 = first->GetEnd();
  KyrSubdBoundingVertex* start2 = second->GetStart();
  KyrSubdBoundingVertex* end2 = second->GetEnd();
  if (!start1 || !end1 || !start2 || !end2) KyrSubdBlockThrowInternalError();
  // The first pair on one model vertex is linked; the others are not looked at.
  const std::pair<KyrSubdBoundingVertex*, KyrSubdBoundingVertex*> pairs[] = {
      {start1, start2}, {start1, end2}, {end1, end2}, {end1, start2}};
  for (const auto& [a, b] : pairs) {
    if (!a->GetClass() || a->GetClass() != b->GetClass()) continue;
    a->SetAdjacentVertex(b);
    return;
  }
}

void KyrSubdBooleanOperators::ReplacePOECAtEdgeExtremity(KyrVqEdge* edge, int side,
                                                         KyrPointOnEdgeCurve* newPoint,
                                                         KyrPointOnEdgeCurve* oldPoint) {
  if (!edge) KyrSubdBlockThrowInternalError();
  if (side != 1 && side != -1) KyrSubdBlockThrowInternalError();
  // The end wanted, read against the edge's curve.
  const int wanted = side * edge->GetGeometryOrientation();
  KyrVqVertex* model = nullptr;
  KyrSubdArrayMemEdgeP& pieces = edge->GetOccurences();
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdEdge* piece = pieces[i];
    if (!piece) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(piece)) KyrSubdBlockThrowInternalError();
    const int orientation = piece->GetOriVsClass();
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* end = orientation == wanted ? piece->GetStart() : piece->GetEnd();
    if (!KyrSubdOccurence::IsLive(end) || end->GetSupportPoint() != oldPoint)
      KyrSubdBlockThrowInternalError();
    end->SetSupportPoint(newPoint);
    if (!model) model = end->GetVqVertex();
    piece->ResetBoundingBox();
  }
  if (pieces.GetCount() == 0) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* finish = nullptr;
    edge->GetVerticesImpl(&start, &finish);
    model = side == 1 ? start : finish;
    if (!model) KyrSubdBlockThrowInternalError();
  }
  if (model) model->RemovePointIfUnused(oldPoint);
}

namespace {

// The engine vertex of an entry of a vertex list: null raises 0x2000d, dead the internal error.
KyrSubdVertex* VertexOf(KyrSubdOccurence* occurrence) {
  if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence);
  if (!KyrSubdOccurence::IsLive(occurrence) || !vertex) KyrSubdBlockThrowInternalError();
  return vertex;
}

// The parameters of `curve` that a point of a merged vertex may take, around the carrier edge of
// a kept vertex: the carrier's extent widened by a tenth of its length on each side, within the
// limits of the curve (a closed curve would otherwise offer its other side).
void CarrierWindow(KyrSubdEdge* carrier, KyrEdgeCurve* curve, KyrCrvParam& low,
                   KyrCrvParam& high) {
  KyrCurve* geometry = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  carrier->GetGeometry(geometry, start, end);
  KyrCrvParam a, b;
  if (!start || !end || !start->GetParam(curve, a) || !end->GetParam(curve, b))
    KyrSubdBlockThrowInternalError();
  if (b < a) std::swap(a, b);
  const double margin = 0.1 * (b.GetParam() - a.GetParam());
  KyrCrvLimits limits;
  curve->GetLimits(limits);
  low = KyrCrvParam(std::max(a.GetParam() - margin, limits.GetLow().GetParam()));
  high = KyrCrvParam(std::min(b.GetParam() + margin, limits.GetHigh().GetParam()));
}

}  // namespace

void KyrSubdBooleanOperators::ReplaceVertexSupportsForMerge(
    KyrVqVertex* kept, KyrVqVertex* merged, KyrSoftwareConfiguration* configuration) {
  if (!merged) KyrSubdBlockThrowInternalError();
  KyrSubdArrayOccurenceP keptVertices(4);
  KyrSubdArrayOccurenceP mergedVertices(4);
  if (kept) KyrSubdSplitEdgeCollectContainedVertices(kept, keptVertices);
  KyrSubdSplitEdgeCollectContainedVertices(merged, mergedVertices);
  const bool windowed =
      configuration && configuration->GetOrxLevel("MergeVertices_PoecOnClosedEcrv") >=
                           KyrOrxVersionLevel_MergeVertices_PoecOnClosedEcrv;

  // Points on edge curves: the merged vertex's engine vertices on one other point of the kept
  // one's edge curve take the kept point, which takes that point's parameters.
  for (int i = 0; i < keptVertices.GetCount(); ++i) {
    KyrSubdVertex* a = VertexOf(keptVertices[i]);
    KyrPointOnEdgeCurve* p = a->GetPOEC();
    if (!p) continue;
    KyrEdgeCurve* curve = p->GetEdgeCurve();
    KyrSubdIntersectionVertex* cutting = a->CastToIntersectionVertex();
    KyrSubdEdge* carrier = cutting ? cutting->GetCarrier() : nullptr;
    if (!curve || !KyrSubdOccurence::IsLive(carrier)) KyrSubdBlockThrowInternalError();
    bool windowMade = false;
    KyrCrvParam low, high;
    KyrPointOnEdgeCurve* chosen = nullptr;
    bool stopped = false;
    for (int j = 0; j < mergedVertices.GetCount() && !stopped; ++j) {
      KyrSubdVertex* b = VertexOf(mergedVertices[j]);
      KyrPointOnEdgeCurve* q = b->GetPOEC();
      if (!q || q == p || q->GetEdgeCurve() != curve) continue;
      if (windowed) {
        if (!windowMade) CarrierWindow(carrier, curve, low, high);
        windowMade = true;
        KyrCrvParam t;
        if (!q->GetParam(curve, t) || t < low || high < t) continue;
      }
      if (chosen && chosen != q) {
        stopped = true;  // two points to absorb: the vertices moved so far stay moved
        continue;
      }
      chosen = q;
      b->SetSupportPoint(p);
    }
    if (!chosen || stopped) continue;
    for (int k = 1; k <= chosen->GetNumberOfPairs(); ++k) {
      KyrCurve* on = nullptr;
      KyrCrvParam t;
      if (chosen->GetPair(k, on, t)) p->AddPair(on, t);
    }
    if (KyrOrxContainer* factory = chosen->GetContainer()) factory->Remove(chosen);
  }

  // Points on surfaces: the merged vertex's engine vertices on another point of the same support
  // take the kept point; they must all rest on one point.
  for (int i = 0; i < keptVertices.GetCount(); ++i) {
    KyrSubdVertex* a = VertexOf(keptVertices[i]);
    auto* s = dynamic_cast<KyrPointOnSurface*>(a->GetPoint());
    if (!s) continue;
    KyrPointOnSurface* moved = nullptr;
    for (int j = 0; j < mergedVertices.GetCount(); ++j) {
      KyrSubdVertex* b = VertexOf(mergedVertices[j]);
      auto* t = dynamic_cast<KyrPointOnSurface*>(b->GetPoint());
      if (!t || t == s || t->GetSurface() != s->GetSurface()) continue;
      if (moved && moved != t) KyrSubdBlockThrowInternalError();
      moved = t;
      b->SetSupportPoint(s);
    }
  }
}

KyrBody* KyrSubdBooleanOperators::RemoveBodyVertexGaps(KyrGeoFactory*, KyrSoftwareConfiguration*,
                                                       KyrBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::RemoveBodyVertexGaps");
}

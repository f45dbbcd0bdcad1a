// The points of model vertices as their engine vertices share them: the ends of two engine edges
// on one model vertex made adjacent, the point at one end of a model edge replaced.

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrCrvLimits.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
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

namespace {

// The distance from `point` to `curve` and the parameter of the nearest point on it.
double ProjectOn(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                 KyrPointOnEdgeCurve* point, KyrCurve* curve, KyrCrvParam& param) {
  KyrDistanceMinPtCrv* distance =
      KyrCreateDistanceMin(factory, configuration, point, curve, kKyrGeoSkillBasic);
  if (!distance) KyrSubdBlockThrowInternalError();
  double found = 0.0;
  try {
    distance->Run();
    found = distance->GetDistance();
    param = distance->GetParam();
  } catch (...) {
    distance->Remove();
    throw;
  }
  distance->Remove();
  return found;
}

// A new point on `edgeCurve` at its parameter `param`, placed on the edge curve's reference
// curve.
KyrPointOnEdgeCurve* PointOn(KyrGeoFactory* factory, KyrEdgeCurve* edgeCurve,
                             const KyrCrvParam& param) {
  KyrCurve* reference = edgeCurve->GetReferenceCurve();
  KyrMapX map;
  if (!reference || !edgeCurve->FindCurve(reference, map)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* made = factory->CreatePointOnEdgeCurve(reference, map.Apply(param), edgeCurve);
  if (!made) KyrSubdBlockThrowInternalError();
  return made;
}

}  // namespace

KyrBody* KyrSubdBooleanOperators::RemoveBodyVertexGaps(KyrGeoFactory* factory,
                                                       KyrSoftwareConfiguration* configuration,
                                                       KyrBody* body, KyrOrxJournalList* journal) {
  if (!factory || !configuration || !body) return body;
  const double tolerance = factory->GetResolution();
  std::unique_ptr<CellHashTableAssocList> table(
      CellHashTableAssocList::CreateFromTopology(body, true, true, false, false, false));
  if (!table) KyrSubdBlockThrowInternalError();
  std::unique_ptr<KyrCloneManager> manager;
  std::exception_ptr held;
  try {
    for (int i = 0; i < table->Size(); ++i) {
      KyrCell* cell = table->GetItem(i);
      if (!dynamic_cast<KyrVertex*>(cell) || table->GetNbAssoc(cell) != 2) continue;
      KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell);
      if (!vertex) KyrSubdBlockThrowInternalError();
      KyrListPtrKyrCell edges;
      table->GetAllAssocCells(cell, edges, 1);
      auto* first = edges.Size() == 2 ? dynamic_cast<KyrEdge*>(edges[1]) : nullptr;
      auto* second = edges.Size() == 2 ? dynamic_cast<KyrEdge*>(edges[2]) : nullptr;
      if (!first || !second) KyrSubdBlockThrowInternalError();
      short side = 2;
      KyrPointOnEdgeCurve* p1 = vertex->GetGeometryOnEdge(first, side);
      side = 2;
      KyrPointOnEdgeCurve* p2 = vertex->GetGeometryOnEdge(second, side);
      if (!p1 || !p2) KyrSubdBlockThrowInternalError();
      if (p1 == p2) continue;
      const double gap = p1->GetMathPoint().DistanceTo(p2->GetMathPoint());
      if (gap <= tolerance) continue;
      KyrEdgeCurve* c1 = p1->GetEdgeCurve();
      KyrEdgeCurve* c2 = p2->GetEdgeCurve();
      if (!c1 || !c2) KyrSubdBlockThrowInternalError();
      if (c1 == c2) continue;
      KyrCrvParam onC2, onC1;
      const double d1 = ProjectOn(factory, configuration, p1, c2, onC2);
      const double d2 = ProjectOn(factory, configuration, p2, c1, onC1);
      if (!(d1 < gap) && !(d2 < gap)) continue;
      // The nearer projection closes the gap: the point it moves goes onto the other's curve.
      KyrPointOnEdgeCurve* old = d2 < d1 ? p1 : p2;
      KyrPointOnEdgeCurve* made = d2 < d1 ? PointOn(factory, c1, onC1) : PointOn(factory, c2, onC2);
      if (!manager) manager = std::make_unique<KyrCloneManager>(factory, 1, configuration);
      manager->Add(old, made);
    }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    held = std::current_exception();
  }
  if (held) std::rethrow_exception(held);
  if (!manager) return body;
  manager->Add(static_cast<KyrIOrxObject*>(body));
  manager->Run();
  auto* healed = dynamic_cast<KyrBody*>(manager->ReadImage(static_cast<KyrIOrxObject*>(body)));
  if (!healed) KyrSubdBlockThrowInternalError();
  if (journal) {
    KyrListPtrKyrCell reported;
    table->RetrieveCellsToFollow(false, reported);
    for (int i = 1; i <= reported.Size(); ++i) {
      KyrCell* cell = reported[i];
      auto* image = cell ? manager->ReadImage(static_cast<KyrIOrxObject*>(cell)) : nullptr;
      if (!image || image == cell) continue;
      KyrListPtrKyrIOrxObject before, after;
      before.Append(cell);
      after.Append(image);
      journal->Report(KyrOrxJournal::Modification, before, after);
    }
  }
  return healed;
}

/*
 * Supplies the model edges that fill a gap between two vertices along a p-curve, and remembers the
 * ones it makes so that a later request for the same vertices gets the same edges. The memory has
 * two forms, chosen by the configuration level: one record per vertex pair in byPair_, or one list
 * per starting vertex in byVertex_. FindOrCreateFillingEdges picks the subdivision edges at both
 * ends of the gap, takes whole edges where they fit, and builds partial edges elsewhere. Each
 * stretch it builds is stored through AddFillingEdges and looked up through FindFillingEdges. A
 * broken precondition ends in InternalError, which does not return.
 */
#include "KyrFillingEdgesManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrFillingEdgeRecord.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCurveEnd.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

// The level is copied here and IsSymmetric tests the copy, so a later change of the configuration
// does not switch an existing manager from one table to the other. Without a configuration the
// level is 0.
KyrFillingEdgesManager::KyrFillingEdgesManager(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration),
      configurationLevel_(configuration ? static_cast<short>(configuration->GetOrxLevel(""))
                                        : short{0}) {}

// The tables hand back untyped pointers, so their contents are deleted here with their real type
// before the tables go. The vertex table owns its lists as associated values, the pair table owns
// its records as the entries themselves. The cells named in the lists are not deleted.
KyrFillingEdgesManager::~KyrFillingEdgesManager() {
  if (byVertex_) {
    for (int i = 0; i < byVertex_->Size(); ++i)
      delete static_cast<KyrListPtrKyrCell*>(byVertex_->GetAssoc(i));
    delete byVertex_;
  }
  if (byPair_) {
    for (int i = 0; i < byPair_->Size(); ++i)
      delete static_cast<KyrFillingEdgeRecord*>(byPair_->Get(i));
    delete byPair_;
  }
}

bool KyrFillingEdgesManager::IsSymmetric() const {
  return configurationLevel_ >= KyrOrxVersionLevel_BooleanFastRun_PropagSymetry;
}

namespace {

// Being noreturn, it lets the code after a failed test rely on the tested condition.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Gives null both for a null cell and for one whose interface is not a KyrCell, so callers need a
// single test.
KyrCell* CellOf(KyrVqCell* cell) {
  return cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

bool IsVertex(KyrCell* cell) { return KyrOrxTopologyImpl::GetImplementVqVertex(cell) != nullptr; }

// The edges that follow `partner` in the ordered-mode list `list`, up to the next vertex; false
// when `partner` is not in the list.
bool EdgesAfter(KyrListPtrKyrCell* list, KyrCell* partner, std::vector<KyrVqEdge*>& edges) {
  if (!list) return false;
  // The list counts from 1. In the list V2, e1, e2, V3, e3 the partner V2 gives e1 and e2, and V3
  // gives e3. If a partner was appended twice, its first run is the one found.
  for (int i = 1; i <= list->Size(); ++i) {
    if ((*list)[i] != partner) continue;
    for (int j = i + 1; j <= list->Size() && !IsVertex((*list)[j]); ++j)
      edges.push_back(KyrOrxTopologyImpl::GetImplementVqEdge((*list)[j]));
    return true;
  }
  return false;
}

}  // namespace

// Scans the pair table entry by entry and leaves it to IsSamePair to say whether a record fits the
// two vertices. The probe is a temporary that never enters the table. Without `create`, a missing
// table or record gives null; with it, both are made on demand.
KyrFillingEdgeRecord* KyrFillingEdgesManager::LocateRecord(KyrVqVertex* from, KyrVqVertex* to,
                                                           bool create) {
  KyrFillingEdgeRecord probe(from, to);
  for (int i = 0; byPair_ && i < byPair_->Size(); ++i) {
    auto* record = static_cast<KyrFillingEdgeRecord*>(byPair_->Get(i));
    if (KyrFillingEdgeRecord::IsSamePair(record, &probe)) return record;
  }
  if (!create) return nullptr;
  if (!byPair_) byPair_ = new KyrAdaptiveHashTable();
  auto* record = new KyrFillingEdgeRecord(from, to);
  byPair_->Insert(record);
  return record;
}

// Stores a run of at least one edge for the two vertices; the p-curve plays no part here. In
// symmetric mode the pair's record takes the run, otherwise it goes to the end of the list kept
// for `from`.
void KyrFillingEdgesManager::AddFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve*,
                                             KyrSubdArrayVqEdgeP& edges) {
  KyrCell* fromCell = CellOf(from);
  KyrCell* toCell = CellOf(to);
  if (!fromCell || !toCell || edges.GetCount() < 1) InternalError();
  for (int i = 0; i < edges.GetCount(); ++i)
    if (!edges[i]) InternalError();
  if (IsSymmetric()) {
    LocateRecord(from, to, true)->AddFillingEdges(from, to, edges.Data(), edges.GetCount());
    return;
  }
  // Ordered mode needs the vertex table to exist beforehand; unlike the pair table, it is not made
  // on demand here.
  if (!byVertex_) InternalError();
  auto* list = static_cast<KyrListPtrKyrCell*>(byVertex_->LocateAssoc(fromCell));
  if (!list) {
    list = new KyrListPtrKyrCell();
    byVertex_->Insert(fromCell, list);
  }
  // The partner vertex opens the run and the next vertex closes it, which is how EdgesAfter tells
  // runs apart. Adding e1, e2 from A to B and then e3 from A to C leaves B, e1, e2, C, e3 in the
  // list of A.
  list->Append(toCell);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrCell* edge = CellOf(edges[i]);
    if (!edge) InternalError();
    list->Append(edge);
  }
}

bool KyrFillingEdgesManager::FindFillingEdges(KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve,
                                              KyrSubdArrayVqEdgeP& edges) {
  if (IsSymmetric()) {
    KyrFillingEdgeRecord* record = byPair_ ? LocateRecord(from, to, false) : nullptr;
    return record && record->GetFillingEdges(from, to, pcurve, edges);
  }
  if (!byVertex_) return false;
  // Required in ordered mode only, where the edges found are appended directly to the caller's
  // array.
  if (edges.GetCount() != 0) InternalError();
  KyrCell* fromCell = CellOf(from);
  KyrCell* toCell = CellOf(to);
  std::vector<KyrVqEdge*> found;
  if (EdgesAfter(static_cast<KyrListPtrKyrCell*>(byVertex_->LocateAssoc(fromCell)), toCell,
                 found)) {
    for (KyrVqEdge* edge : found) edges.Add(edge);
    return true;
  }
  // The run may have been stored from the other side. Its edges then come out backwards: e1, e2
  // stored from B to A answer a request from A to B as e2, e1. They are the same edge objects,
  // only listed in reverse.
  if (EdgesAfter(static_cast<KyrListPtrKyrCell*>(byVertex_->LocateAssoc(toCell)), fromCell,
                 found)) {
    for (auto edge = found.rbegin(); edge != found.rend(); ++edge) edges.Add(*edge);
    return true;
  }
  return false;
}

namespace {

using End = KyrSubdCurveEnd;

// A point without a parameter on `pcurve` is an internal error, so each end built with this can be
// compared along that curve.
KyrCrvParam ParamOn(KyrPointOnEdgeCurve* point, KyrPCurve* pcurve) {
  KyrCrvParam param;
  if (!point || !point->GetParam(pcurve, param)) InternalError();
  return param;
}

// The two ends of `edge` on `pcurve`, by increasing parameter; a degenerate edge (ends within
// the tolerance) is the internal error.
void OrderedEnds(KyrVqEdge* edge, KyrPCurve* pcurve, double tolerance, double gap, End& low,
                 End& high) {
  End a, b;
  if (!KyrSubdEdgeEnds(edge, a, b)) InternalError();
  // Both parameters are taken on `pcurve`, since the ends can only be ordered along one common
  // curve. Vertex, point and parameter then move together when the ends are swapped.
  a.param = ParamOn(a.point, pcurve);
  b.param = ParamOn(b.point, pcurve);
  if (KyrSubdCurveEndsConfused(tolerance, a, b, gap)) InternalError();
  const bool increasing = KyrSubdCurveEndAtMost(tolerance, a, b, gap);
  low = increasing ? a : b;
  high = increasing ? b : a;
}

// The two vertex ends of `edge` on `pcurve` in the edge's order, with the check that its curve
// carries the p-curve.
void EndsOf(KyrVqEdge* edge, KyrPCurve* pcurve, End& a, End& b) {
  KyrEdgeCurve* curve = edge ? edge->GetCurve() : nullptr;
  if (!curve || !curve->HasCurve(pcurve)) InternalError();
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (!startPoint || !endPoint) InternalError();
  // These follow the direction of the edge, so `a` may have the higher parameter on `pcurve`;
  // callers have to test both pairings.
  a = End{start, startPoint, ParamOn(startPoint, pcurve)};
  b = End{end, endPoint, ParamOn(endPoint, pcurve)};
}

// The subdivision edges of `edges` whose model edge spans the place `at` on `pcurve`.
std::vector<KyrSubdEdge*> SelectEdgesContainingPoint(const End& at, KyrPCurve* pcurve,
                                                     KyrSubdArrayEdgeP& edges, double tolerance) {
  std::vector<KyrSubdEdge*> selected;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!edge) InternalError();
    auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    if (!model) InternalError();
    End a, b;
    EndsOf(model, pcurve, a, b);
    // Half the edge's parameter span is handed to the comparisons as their gap: ends at 2 and 6
    // give 2.
    const double gap = std::fabs(a.param.GetParam() - b.param.GetParam()) / 2;
    // The first pairing covers an edge running against the p-curve, the second one running with
    // it. For a place at 4 and an edge from 2 to 6, the second holds, as 2 is at most 4 and 4 at
    // most 6. A place where two edges meet can select both, and ChooseEdgeAtPoint then decides.
    if ((KyrSubdCurveEndAtMost(tolerance, at, a, gap) &&
         KyrSubdCurveEndAtMost(tolerance, b, at, gap)) ||
        (KyrSubdCurveEndAtMost(tolerance, at, b, gap) &&
         KyrSubdCurveEndAtMost(tolerance, a, at, gap)))
      selected.push_back(edge);
  }
  return selected;
}

// Whether the model edge of `x` strictly precedes that of `y` on `pcurve`: both ends of x lie
// strictly before the two ends of y, in either pairing, each end compared within `tolerance`
// and half the shorter of the two edges' parameter spans.
bool IsBefore(KyrSubdEdge* x, KyrSubdEdge* y, KyrPCurve* pcurve, double tolerance) {
  End x1, x2, y1, y2;
  EndsOf(dynamic_cast<KyrVqEdge*>(x->GetClass()), pcurve, x1, x2);
  EndsOf(dynamic_cast<KyrVqEdge*>(y->GetClass()), pcurve, y1, y2);
  const double gap = std::min(std::fabs(x1.param.GetParam() - x2.param.GetParam()),
                              std::fabs(y1.param.GetParam() - y2.param.GetParam())) /
                     2;
  // Pairing the ends lets edges that share an end still have an order. With x from 0 to 2 and y
  // from 2 to 5, 0 is compared with 2 and 2 with 5; both differences exceed the gap of 1, so x
  // comes before y.
  return (KyrSubdCurveEndBefore(tolerance, x1, y1, gap) &&
          KyrSubdCurveEndBefore(tolerance, x2, y2, gap)) ||
         (KyrSubdCurveEndBefore(tolerance, x1, y2, gap) &&
          KyrSubdCurveEndBefore(tolerance, x2, y1, gap));
}

// The edge chosen among `selected` at `at`: the first in order at the start of a gap, the last
// at its end; the edges on the edge curve of the place's point are preferred.
KyrSubdEdge* ChooseEdgeAtPoint(KyrPCurve* pcurve, const End& at,
                               const std::vector<KyrSubdEdge*>& selected, double tolerance,
                               bool end) {
  // No edge at the place gives null, which FindOrCreateFillingEdges turns into an internal error.
  if (selected.empty()) return nullptr;
  if (selected.size() == 1) return selected[0];
  KyrEdgeCurve* curve = at.point->GetEdgeCurve();
  if (!curve) InternalError();
  std::vector<KyrSubdEdge*> onCurve;
  for (KyrSubdEdge* edge : selected)
    if (auto* model = dynamic_cast<KyrVqEdge*>(edge->GetClass());
        model && model->GetCurve() == curve)
      onCurve.push_back(edge);
  if (onCurve.size() == 1) return onCurve[0];
  // With several edges on the point's curve only those compete; with none, all the selected edges
  // do.
  const std::vector<KyrSubdEdge*>& candidates = onCurve.empty() ? selected : onCurve;
  KyrSubdEdge* chosen = candidates[0];
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    KyrSubdEdge* candidate = candidates[i];
    // The comparison is strict, so when neither edge precedes the other the one met earlier in the
    // array stays.
    if (end ? IsBefore(chosen, candidate, pcurve, tolerance)
            : IsBefore(candidate, chosen, pcurve, tolerance))
      chosen = candidate;
  }
  return chosen;
}

// The edge curve of the point of a place, required to be one.
KyrEdgeCurve* CurveOfPoint(KyrPointOnEdgeCurve* point) {
  KyrEdgeCurve* curve = point ? point->GetEdgeCurve() : nullptr;
  if (!curve) InternalError();
  return curve;
}

// The macro point joins two points that lie on different edge curves under a single vertex. This
// is what allows a connector on one curve and a partial edge on the other to meet.
KyrVqVertex* NewVertex(KyrVqBody* body, KyrGeoFactory* factory, KyrPointOnEdgeCurve* first,
                       KyrPointOnEdgeCurve* second) {
  KyrVqVertex* vertex = body->CreateVertexInContainer();
  KyrMacroPoint* macro = factory->CreateMacroPoint();
  if (!vertex || !macro) InternalError();
  macro->AddPoint(first);
  macro->AddPoint(second);
  vertex->SetPoint(macro, 1);
  return vertex;
}

// Both points must lie on `curve`, and in the order of the vertices: fromPoint belongs to `from`,
// toPoint to `to`.
KyrVqEdge* NewEdge(KyrVqBody* body, KyrEdgeCurve* curve, short orientation, KyrVqVertex* from,
                   KyrVqVertex* to, KyrPointOnEdgeCurve* fromPoint, KyrPointOnEdgeCurve* toPoint) {
  KyrVqEdge* edge = body->CreateEdgeInContainer();
  if (!edge) InternalError();
  edge->SetCurve(curve, orientation);
  edge->SetStartVertex(from, 1);
  edge->SetEndVertex(to, 1);
  edge->SetVerticesPointsOnEdgeCurve(fromPoint, toPoint);
  return edge;
}

// The orientation of `curve` against `pcurve`, one of its curves.
short OrientationOn(KyrEdgeCurve* curve, KyrPCurve* pcurve) {
  const short orientation = curve->GetOrientation(pcurve);
  if (orientation != 1 && orientation != -1) InternalError();
  return orientation;
}

// The part of `curve` between the place `from` and the point `toPoint` of the vertex `to` on
// it, with a connector on the edge curve of `from` when that is another curve; the edges made
// go to `made` from the start of the stretch to its end.
void PartialAtStart(const End& from, KyrVqVertex* to, KyrPointOnEdgeCurve* toPoint,
                    KyrEdgeCurve* curve, KyrPCurve* pcurve, KyrVqBody* body, KyrGeoFactory* factory,
                    std::vector<KyrVqEdge*>& made) {
  KyrVqVertex* start = from.vertex;
  KyrPointOnEdgeCurve* startPoint = from.point;
  KyrEdgeCurve* own = CurveOfPoint(from.point);
  // When the place belongs to another edge curve, the partial edge cannot start at its point. A
  // second point is made on `curve` at the same p-curve parameter, and a new vertex N ties the two
  // together.
  if (own != curve) {
    KyrPointOnEdgeCurve* onCurve = factory->CreatePointOnEdgeCurve(pcurve, from.param, curve);
    if (!onCurve) InternalError();
    start = NewVertex(body, factory, from.point, onCurve);
    // The connector uses the same point at both ends, so it covers no length of its curve and only
    // links the place's vertex to N. It goes in first, so that `made` reads place to N, then N to
    // `to`.
    made.push_back(
        NewEdge(body, own, OrientationOn(own, pcurve), from.vertex, start, from.point, from.point));
    startPoint = onCurve;
  }
  made.push_back(
      NewEdge(body, curve, OrientationOn(curve, pcurve), start, to, startPoint, toPoint));
}

// The same at the end of a stretch: from the vertex `from` with its point on `curve` to the
// place `to`.
void PartialAtEnd(KyrVqVertex* from, KyrPointOnEdgeCurve* fromPoint, const End& to,
                  KyrEdgeCurve* curve, KyrPCurve* pcurve, KyrVqBody* body, KyrGeoFactory* factory,
                  std::vector<KyrVqEdge*>& made) {
  KyrVqVertex* end = to.vertex;
  KyrPointOnEdgeCurve* endPoint = to.point;
  KyrEdgeCurve* own = CurveOfPoint(to.point);
  // Held back until the partial edge is in `made`, because a path towards the place reaches the
  // connector last.
  KyrVqEdge* connector = nullptr;
  if (own != curve) {
    KyrPointOnEdgeCurve* onCurve = factory->CreatePointOnEdgeCurve(pcurve, to.param, curve);
    if (!onCurve) InternalError();
    end = NewVertex(body, factory, to.point, onCurve);
    connector = NewEdge(body, own, OrientationOn(own, pcurve), end, to.vertex, to.point, to.point);
    endPoint = onCurve;
  }
  made.push_back(
      NewEdge(body, curve, OrientationOn(curve, pcurve), from, end, fromPoint, endPoint));
  if (connector) made.push_back(connector);
}

}  // namespace

// Appends to `edges` the model edges leading from `from` to `to` along `pcurve`, reusing stored
// stretches before making new ones. Both points need a parameter on `pcurve`, and some edge of
// `subdEdges` must span each place.
void KyrFillingEdgesManager::FindOrCreateFillingEdges(
    KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve, KyrPointOnEdgeCurve* fromPoint,
    KyrPointOnEdgeCurve* toPoint, double tolerance, KyrSubdArrayVqEdgeP& edges,
    KyrSubdArrayEdgeP& subdEdges, KyrVqBody* body, KyrGeoFactory* factory) {
  if (!from || !to || !pcurve || !fromPoint || !toPoint || !body || !factory ||
      subdEdges.GetCount() < 1)
    InternalError();
  const End va{from, fromPoint, ParamOn(fromPoint, pcurve)};
  const End vb{to, toPoint, ParamOn(toPoint, pcurve)};
  KyrSubdEdge* e1 = ChooseEdgeAtPoint(
      pcurve, va, SelectEdgesContainingPoint(va, pcurve, subdEdges, tolerance), tolerance, false);
  KyrSubdEdge* e2 = ChooseEdgeAtPoint(
      pcurve, vb, SelectEdgesContainingPoint(vb, pcurve, subdEdges, tolerance), tolerance, true);
  if (!e1 || !e2) InternalError();
  auto* m1 = dynamic_cast<KyrVqEdge*>(e1->GetClass());
  auto* m2 = dynamic_cast<KyrVqEdge*>(e2->GetClass());
  KyrEdgeCurve* c1 = m1 ? m1->GetCurve() : nullptr;
  KyrEdgeCurve* c2 = m2 ? m2->GetCurve() : nullptr;
  // The cast is tested here because the walk through the edge domain later uses its result without
  // a test.
  if (!c1 || !c2 || !e1->CastToEdgeCurve() || !e2->CastToEdgeCurve()) InternalError();
  if (!KyrSubdOccurence::IsLive(e1) || !KyrSubdOccurence::IsLive(e2)) InternalError();
  KyrPCurve* own1 = e1->ReturnPCurve();
  KyrPCurve* own2 = e2->ReturnPCurve();
  if (!own1 || !own2) InternalError();
  End s1, f1, s2, f2;
  // The ends are ordered along each edge's own p-curve, not along `pcurve`. From here on s is
  // taken as the side towards `from` and f as the side towards `to`. Only their vertices and
  // points are used, since their parameters belong to the other curves.
  OrderedEnds(m1, own1, tolerance, -1.0, s1, f1);
  OrderedEnds(m2, own2, tolerance, -1.0, s2, f2);
  auto append = [&](const std::vector<KyrVqEdge*>& list) {
    for (KyrVqEdge* edge : list) {
      if (!edge) InternalError();
      edges.Add(edge);
    }
  };
  // Looks up in a separate array, because `edges` may already hold earlier stretches and ordered
  // mode insists on an empty one. On success the edges are already appended, so a caller must not
  // add them again.
  auto remembered = [&](KyrVqVertex* a, KyrVqVertex* b) {
    KyrSubdArrayVqEdgeP found(4);
    if (!FindFillingEdges(a, b, pcurve, found)) return false;
    for (int i = 0; i < found.GetCount(); ++i) edges.Add(found[i]);
    return true;
  };
  auto remember = [&](KyrVqVertex* a, KyrVqVertex* b, const std::vector<KyrVqEdge*>& list) {
    KyrSubdArrayVqEdgeP made(4);
    for (KyrVqEdge* edge : list) made.Add(edge);
    AddFillingEdges(a, b, pcurve, made);
  };

  // Start, middle and end are appended in that order, so `edges` leads from Va to Vb. If Va lies
  // inside E1 and Vb inside E3, with E2 between them, the result is the part of E1 from Va on, E2,
  // and the part of E3 up to Vb.
  if (e1 != e2) {
    // The start: the whole first edge, nothing, or its part from Va on.
    if (s1.vertex == from) {
      edges.Add(m1);
    } else if (f1.vertex != from && !remembered(from, f1.vertex)) {
      // Reached when Va is at neither end of the first edge and its stretch is not stored yet. Va
      // at the far end adds nothing, as the gap only begins there.
      std::vector<KyrVqEdge*> made;
      PartialAtStart(va, f1.vertex, f1.point, c1, pcurve, body, factory, made);
      // Stored under Va and the far vertex of the first edge, not under the whole gap, so another
      // gap that shares only this stretch can reuse it.
      remember(from, f1.vertex, made);
      append(made);
    }
    // The middle: the edges between the two in the first one's edge domain.
    auto* bounding = static_cast<KyrSubdBoundingEdge*>(e1->CastToEdgeCurve());
    const KyrSubdBoolean orientation = bounding->GetOriVsEdgeDomain();
    // The edge's orientation in its domain chooses between next and previous, so that the walk
    // heads away from the first edge towards the second. It leaves out both, and it also stops on
    // coming back round to the first edge.
    for (KyrSubdBoundingEdge* next = orientation == KyrSubdBooleanTrue
                                         ? bounding->GetNextInEdgeDomainBis()
                                         : bounding->GetPreviousInEdgeDomain();
         next != bounding && next != e2;
         next = orientation == KyrSubdBooleanTrue ? next->GetNextInEdgeDomainBis()
                                                  : next->GetPreviousInEdgeDomain()) {
      if (!KyrSubdOccurence::IsLive(next)) InternalError();
      auto* model = dynamic_cast<KyrVqEdge*>(next->GetClass());
      if (!model) InternalError();
      edges.Add(model);
    }
    // The end: the whole second edge, nothing, or its part up to Vb.
    if (f2.vertex == to) {
      edges.Add(m2);
    } else if (s2.vertex != to && !remembered(s2.vertex, to)) {
      // Mirrors the start: the new stretch runs from the near vertex of the second edge to Vb and
      // is stored under these two.
      std::vector<KyrVqEdge*> made;
      PartialAtEnd(s2.vertex, s2.point, vb, c2, pcurve, body, factory, made);
      remember(s2.vertex, to, made);
      append(made);
    }
    return;
  }
  if (c1 != c2) InternalError();
  // The gap is exactly this edge, so the existing model edge serves and nothing is made or stored.
  if (s1.vertex == from && f1.vertex == to) {
    edges.Add(m1);
    return;
  }
  if (remembered(from, to)) return;
  // One edge covers the whole gap: its part from Va to Vb, with a connector at each end that
  // lies on another curve.
  std::vector<KyrVqEdge*> made;
  // PartialAtStart is not used here because it ends at a point already on the curve, while Vb may
  // lie on another curve too. So only the start connector is made here, and PartialAtEnd makes the
  // part itself. With both places on other curves the result is three edges and two new vertices;
  // with both on c1 it is one edge.
  KyrVqVertex* start = from;
  KyrPointOnEdgeCurve* startPoint = fromPoint;
  KyrEdgeCurve* ownStart = CurveOfPoint(fromPoint);
  if (ownStart != c1) {
    KyrPointOnEdgeCurve* onCurve = factory->CreatePointOnEdgeCurve(pcurve, va.param, c1);
    if (!onCurve) InternalError();
    start = NewVertex(body, factory, fromPoint, onCurve);
    made.push_back(NewEdge(body, ownStart, OrientationOn(ownStart, pcurve), from, start, fromPoint,
                           fromPoint));
    startPoint = onCurve;
  }
  std::vector<KyrVqEdge*> tail;
  PartialAtEnd(start, startPoint, vb, c1, pcurve, body, factory, tail);
  made.insert(made.end(), tail.begin(), tail.end());
  // Runs before the storing, so a null edge raises the internal error before the table is touched.
  append(made);
  KyrSubdArrayVqEdgeP all(4);
  for (KyrVqEdge* edge : made) all.Add(edge);
  // Stored under the full pair, the same key that was looked up before anything was made.
  AddFillingEdges(from, to, pcurve, all);
}

/*
 * Carries out the operations that treat a bar and its opposite as one unit: destroying a dead end,
 * degenerating the face along a pair, checking positions, splitting at a connector and cutting a
 * path in two. An edge's direction in its bar is read from the record in its model edge, so each
 * operation that moves or drops a record reads the orientation beforehand. Opposite chains list
 * matching edges in reverse order, which is why place i on one side is paired with place n - 1 - i
 * on the other. Destroying a dead end relies on the scar range and on the detaching of
 * intersection vertices, and degenerating the face starts by taking the pair apart. Broken states
 * raise the engine internal error, at times after part of the work is done.
 */
#include <cmath>
#include <vector>

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBarIntError.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraph.h"
#include "KyrVqEdge.h"
#include "KyrVqExactOrDynamicCast.h"
#include "KyrVqVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"
#include "KyrPCurve.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"

// Operations on whole bars: they reach into the engine's edge curves and intersection vertices.

namespace {

// The model vertex of an engine vertex, null when it has none.
KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  return vertex ? KyrVqExactOrDynamicCast<KyrVqVertex>(vertex->GetClass()) : nullptr;
}

// A null vertex is an error, not a "no", so callers need a model vertex at the end they ask about.
// An answer other than TRUE counts as not connected.
bool IsScarConnected(KyrVqVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError();
  return vertex->IsConnectedToScar() == KyrSubdBooleanTrue;
}

// The model edge that records a bar for `edge`: its own class, else, for a confusion limit
// edge (which takes no class of its own once it follows a limit), its limit's model edge.
KyrVqEdge* RecordingModelEdge(KyrSubdEdge* edge) {
  if (!edge) return nullptr;
  KyrVqCell* cell = edge->GetClass();
  if (!cell && edge->IsCLE() == KyrSubdBooleanTrue) cell = edge->RetrieveClass();
  return KyrVqExactOrDynamicCast<KyrVqEdge>(cell);
}

// The model edge of `edge` forgets `bar` when it records it.
void DropRecordOf(KyrSubdBar* bar, KyrSubdEdge* edge) {
  KyrVqEdge* modelEdge = RecordingModelEdge(edge);
  // The identity test leaves a record held by another bar alone, so this can be called for both
  // bars of a pair without knowing which one is recorded.
  if (modelEdge && modelEdge->GetGraphObject() == bar) modelEdge->UnlinkGraphObject(nullptr);
}

// Of the two vertices `a` and `b`, the one standing for `vertex` (null when neither does); both
// standing for it is a broken state.
KyrSubdVertex* EndAt(KyrSubdVertex* a, KyrSubdVertex* b, KyrVqVertex* vertex) {
  // `vertex` must not be null: an end without model vertex would then match it. KeepInterVertices
  // makes sure of this before it asks.
  const bool atA = a && ModelVertexOf(a) == vertex;
  const bool atB = b && ModelVertexOf(b) == vertex;
  // An edge closed on a single model vertex ends up here, because nothing tells which of its two
  // ends is meant.
  if (atA && atB) KyrSubdBlockThrowInternalError();
  return atA ? a : (atB ? b : nullptr);
}

// The intersection vertex behind an end of an intersection edge.
KyrSubdIntersectionVertex* IntersectionVertexOf(KyrSubdVertex* vertex) {
  if (!vertex) return nullptr;
  if (KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex()) return iv;
  return vertex->GetTwinInter();
}

// The per-name threshold of "KeepIVForDestroyImpasse2", read once; without platform entry the
// exported level holds.
int KeepIVThreshold() {
  static KyrReadOnce<int> threshold;
  return threshold.Get([] {
    return KyrSubdGraphReadThresholdOr("KeepIVForDestroyImpasse2",
                                       KyrOrxVersionLevel_KeepIVForDestroyImpasse2);
  });
}

}  // namespace

// The bar must have an opposite, and both must have start connectors. On return the opposite is
// deleted and this bar is left without edges or opposite, but is itself not deleted: that stays
// with the caller.
void KyrSubdBar::DestroyImpasse(KyrSubdBoolean keep) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  // 1-2. The intersection vertices that the surviving graph still needs are detached first.
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel(
      "Orx_Versionning_Boolean_OutForMultiConfused");
  // Three outcomes: a level that reaches the threshold detaches the vertices and lists their
  // partners in `_OccurencesToKeep`; one that only reaches the exported level detaches them
  // without listing; a lower one leaves them linked.
  if (level >= KeepIVThreshold())
    KeepInterVertices(parameters->_OccurencesToKeep);
  else if (level >= KyrOrxVersionLevel_KeepIVForDestroyImpasse)
    KeepInterVertices(nullptr);
  // 3. The edges between scar-connected vertices are destroyed without their class.
  int first = -1;
  // Both bounds must start at -1, since for a chain FindScarRange relies on that value and does
  // not set it. The range has to be found now, while the edges, their end vertices and their
  // records are still in place.
  int last = -1;
  FindScarRange(first, last);
  // 4. The pair leaves its connectors.
  KyrSubdBar* opposite = _Opposite;
  if (!opposite || !opposite->_StartConnector || !_StartConnector) KyrSubdBlockThrowInternalError();
  // The opposite starts where this bar ends, so its start connector supplies the end vertex.
  KyrVqVertex* vEnd = opposite->_StartConnector->_Vertex;
  KyrVqVertex* vStart = _StartConnector->_Vertex;
  opposite->_StartConnector->RemoveBar(opposite);
  _StartConnector->RemoveBar(this);
  if (_Edges) {
    // 5. A chain, edge by edge from the front.
    if (!opposite->_Edges) KyrSubdBlockThrowInternalError();
    if (first >= 0 && last >= 0 && first > last) KyrSubdBlockThrowInternalError();
    // The front edge is removed at each turn, so index 0 is read each time while `i` keeps
    // counting places in the original chain, which is what the scar range refers to.
    for (int i = 0; _Edges->GetCount() > 0; ++i) {
      KyrSubdEdge* edge = (*_Edges)[0];
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
      // This must come before the records are dropped below, as the orientation is computed from
      // them.
      const int orientation = GetEdgeOrientation(edge);
      // `from` is where the edge starts in bar direction and advances along the chain, whereas
      // `vEnd` stays the end of the whole bar.
      KyrVqVertex* from = nullptr;
      if (orientation == 1)
        from = ModelVertexOf(edge->GetStart());
      else if (orientation == -1)
        from = ModelVertexOf(edge->GetEnd());
      else
        KyrSubdBlockThrowInternalError();
      // A range with one bound missing is no range. With first = 1 and last = 1 in a chain of
      // three, the edges are destroyed with TRUE, FALSE, TRUE; with first = 1 and last = -1 all
      // three get TRUE.
      const bool inScarRange = first >= 0 && last >= 0 && first <= i && i <= last;
      DropRecordOf(this, edge);
      DropRecordOf(opposite, edge);
      edge->DestroyImpasse(inScarRange ? KyrSubdBooleanFalse : KyrSubdBooleanTrue, from, vEnd,
                           keep);
      // The edge leaves the chain before it goes to the collector, which may delete it, so the
      // chain keeps no pointer to it.
      _Edges->RemoveByIndex(0);
      KyrSubdOccurence* collected = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    }
    // The opposite ran over the same edges: its chain only forgets them.
    opposite->_Edges->RemoveAllFrom(0);
  } else {
    // 6. A single edge.
    if (!KyrSubdOccurence::IsLive(opposite->_Edge) || opposite->_Edges || first != last)
      KyrSubdBlockThrowInternalError();
    // For a single edge FindScarRange answers either -1/-1 or 0/0, so only these two values of
    // `first` are accepted: outside a scar gives TRUE, between scar vertices gives FALSE.
    KyrSubdBoolean flag = KyrSubdBooleanUnset;
    if (first == -1)
      flag = KyrSubdBooleanTrue;
    else if (first == 0)
      flag = KyrSubdBooleanFalse;
    else
      KyrSubdBlockThrowInternalError();
    KyrSubdEdge* edge = _Edge;
    if (!edge || !RecordingModelEdge(edge)) KyrSubdBlockThrowInternalError();
    // The pair of a cutting is recorded on its model edge by whichever bar was laid last: the
    // record of either goes, or the model edge would keep the deleted opposite as its bar.
    DropRecordOf(this, edge);
    DropRecordOf(opposite, opposite->_Edge);
    edge->DestroyImpasse(flag, vStart, vEnd, keep);
    KyrSubdOccurence* collected = edge;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    _Edge = nullptr;
    opposite->_Edge = nullptr;
  }
  // The opposite goes last, once it has left its connector and forgotten its edges.
  delete opposite;
  _Opposite = nullptr;
}

// For a chain, the caller must pass both bounds as -1. The walk follows the bar direction and
// carries each edge's end vertex over as the start of the next, so `first` is the first edge that
// starts at a scar vertex and `last` the last edge from there on that ends at one.
void KyrSubdBar::FindScarRange(int& first, int& last) const {
  if (_Edge && !_Edges) {
    KyrVqVertex* start = ModelVertexOf(_Edge->GetStart());
    KyrVqVertex* end = ModelVertexOf(_Edge->GetEnd());
    if (!start || !end) KyrSubdBlockThrowInternalError();
    // One edge forms a range only when both its ends are connected to scars; otherwise both bounds
    // become -1.
    first = last = IsScarConnected(start) && IsScarConnected(end) ? 0 : -1;
    return;
  }
  if (!_Edges || _Edge) KyrSubdBlockThrowInternalError();
  KyrVqVertex* before = nullptr;
  for (int i = 0; i < _Edges->GetCount(); ++i) {
    KyrSubdEdge* edge = (*_Edges)[i];
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    const int orientation = GetEdgeOrientation(edge);
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    KyrSubdVertex* head = orientation == 1 ? edge->GetStart() : edge->GetEnd();
    KyrSubdVertex* tail = orientation == 1 ? edge->GetEnd() : edge->GetStart();
    if (i == 0) before = ModelVertexOf(head);
    KyrVqVertex* after = ModelVertexOf(tail);
    // Take vertices v0 to v3 with v1 and v3 connected to scars: edge 1 starts at v1, so first = 1,
    // and edge 2 ends at v3, so last = 2, although v2 between them is not connected. If only v1 is
    // connected, first = 1 and last stays -1; if only v3 is, both stay -1.
    if (first == -1 && IsScarConnected(before)) first = i;
    if (first != -1 && IsScarConnected(after)) last = i;
    before = after;
  }
}

// The dead end goes only when none of its edges separates anything: each edge decides by its
// own criteria (an edge curve by its and its twin's positions against the 3D disconnector).
int KyrSubdBar::IsDestroyableImpasse() {
  const int count = GetEdgeCount();
  if (count <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    KyrSubdEdge* edge = GetEdge(i);
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    // Starting from UNSET means that an edge which gives no answer is caught below and not
    // mistaken for a decision.
    KyrSubdBoolean deadEnd = KyrSubdBooleanUnset;
    edge->DeadEndCriteria(deadEnd);
    // The first edge that is no dead end settles the answer, and the edges after it are not
    // examined.
    if (deadEnd == KyrSubdBooleanFalse) return -1;
    if (deadEnd != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  }
  return 1;
}
// Must run while the pair is still listed at its connectors, because the bar counts there tell a
// free tip from a place where the graph goes on. Missing connectors or vertices, or a bar without
// edges, make it return quietly without raising an error.
void KyrSubdBar::KeepInterVertices(KyrSubdArrayOccurenceP* keepList) {
  if (!_StartConnector || !_EndConnector) return;
  KyrVqVertex* vS = _StartConnector->_Vertex;
  KyrVqVertex* vE = _EndConnector->_Vertex;
  if (!vS || !vE) return;
  const int count = _Edge ? 1 : (_Edges ? _Edges->GetCount() : 0);
  if ((_Edge && _Edges) || count == 0) return;
  // At a connector where the graph goes on, the intersection vertex of the dead end lets go of
  // its partner on a surviving edge curve, which is kept from the collection.
  auto release = [keepList](KyrSubdEdge* edge, KyrSubdEdgeCurve* twin, KyrSubdEdge* inter,
                            KyrVqVertex* at) {
    // The edge, its twin and their intersection edge must each have an end at `at`. An inner edge
    // of a chain has none there, so nothing is released for it.
    KyrSubdVertex* mine = EndAt(edge->GetStart(), edge->GetEnd(), at);
    KyrSubdVertex* theirs = EndAt(twin->GetStart(), twin->GetEnd(), at);
    KyrSubdVertex* crossing = EndAt(inter->GetStart(), inter->GetEnd(), at);
    if (!mine || !theirs || !crossing) return;
    KyrSubdIntersectionVertex* iv = IntersectionVertexOf(crossing);
    if (!iv || !iv->GetSetConfusionLimit(1)) return;
    KyrSubdVertex* partner = iv->GetInterLink();
    if (!KyrSubdOccurence::IsLive(partner)) return;
    KyrSubdOccurence* holder = partner->GetContainer();
    // Only a partner lying on a live edge curve is worth keeping; otherwise the link is left as it
    // is.
    if (!KyrSubdOccurence::IsLive(holder) || holder->IsEC() != KyrSubdBooleanTrue) return;
    // The link is cut from both sides. Without the loop below, the partner could still name this
    // intersection vertex as a bounding link after the dead end is gone.
    iv->SetInterLink(nullptr);
    if (KyrSubdIntersectionVertex* other = partner->CastToIntersectionVertex()) {
      for (int side : {1, -1})
        if (other->GetBoundingLink(side) == iv) other->SetBoundingLink(side, nullptr);
    }
    // The search avoids listing a partner twice when several edges lead to it. With a null list
    // the partner is only detached.
    if (keepList && keepList->Find(partner) < 0) keepList->Add(partner);
  };
  for (int i = 0; i < count; ++i) {
    KyrSubdEdge* edge = _Edge ? _Edge : (*_Edges)[i];
    if (!KyrSubdOccurence::IsLive(edge) || edge->IsEC() != KyrSubdBooleanTrue) continue;
    KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
    KyrSubdEdgeCurve* twin = curve ? curve->GetTwin(KyrSubdBooleanFalse) : nullptr;
    if (!KyrSubdOccurence::IsLive(twin)) continue;
    KyrSubdIntersectionEdge* inter = curve->GetInter();
    if (!KyrSubdOccurence::IsLive(inter) || !inter->GetContainer()) continue;
    // A count of 1 means that only this pair touches the connector, the free tip, where nothing
    // survives that needs the vertex. From 2 on, another bar starts there.
    if (_StartConnector->_Bars.GetCount() > 1) release(edge, twin, inter, vS);
    if (_EndConnector->_Bars.GetCount() > 1) release(edge, twin, inter, vE);
  }
}
// Fills `edges` so that an even place holds an edge of this bar and the odd place after it the
// matching edge of the opposite. The opposite is deleted; this bar stays, without edges, for the
// caller to delete.
void KyrSubdBar::RemovePairKeepingEdges(KyrSubdArrayEdgeP& edges) {
  KyrSubdBar* opposite = _Opposite;
  if (!opposite || !_StartConnector || !opposite->_StartConnector ||
      !opposite->_StartConnector->_Vertex)
    KyrSubdBlockThrowInternalError();
  KyrVqVertex* end = opposite->_StartConnector->_Vertex;
  opposite->_StartConnector->RemoveBar(opposite);
  _StartConnector->RemoveBar(this);
  auto dropRecord = [this](KyrSubdEdge* edge) { DropRecordOf(this, edge); };
  if (_Edge) {
    if (_Edges) KyrSubdBlockThrowInternalError();
    dropRecord(_Edge);
    if (!KyrSubdOccurence::IsLive(opposite->_Edge)) KyrSubdBlockThrowInternalError();
    edges.Add(_Edge);
    edges.Add(opposite->_Edge);
    _Edge = nullptr;
  } else if (_Edges) {
    const int n = _Edges->GetCount();
    // Equal counts are required for the mirrored index below. With n = 3 the pairs are 0 with 2, 1
    // with 1 and 2 with 0.
    if (!opposite->_Edges || opposite->_Edges->GetCount() != n) KyrSubdBlockThrowInternalError();
    for (int i = 0; i < n; ++i) {
      KyrSubdEdge* a = (*_Edges)[i];
      KyrSubdEdge* b = (*opposite->_Edges)[n - 1 - i];
      dropRecord(a);
      if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
        KyrSubdBlockThrowInternalError();
      edges.Add(a);
      edges.Add(b);
    }
    // The edges live on in `edges`; only the chain that listed them is deleted.
    delete _Edges;
    _Edges = nullptr;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  end->SetCleanedTwinFalse();
  // The opposite still holds its own edges at this point, since Remove deals with edge records as
  // well as path neighbours.
  opposite->Remove(1);
  delete opposite;
  _Opposite = nullptr;
}
void KyrSubdBar::DegenerateFace(KyrSubdArrayOccurenceP& results) {
  KyrSubdArrayEdgeP pairs(4);
  RemovePairKeepingEdges(pairs);
  // Steps from pair to pair: a chain of two edges gives four entries, handled at i = 0 and i = 2.
  for (int i = 0; i + 1 < pairs.GetCount(); i += 2) {
    KyrSubdEdge* a = pairs[i];
    KyrSubdEdge* b = pairs[i + 1];
    if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b))
      KyrSubdBlockThrowInternalError();
    // The pair's other edge goes to the garbage through a; what a answers is the intersection
    // edge that stays, if any.
    KyrSubdEdge* other = b;
    if (KyrSubdIntersectionEdge* made = a->DegenerateFace(other)) results.Add(made);
    KyrSubdOccurence* collected = a;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  }
}

namespace {

// The edge curve of a bar's edge (null entry 0x2000d, another kind of edge a broken state).
KyrSubdEdgeCurve* CurveOf(KyrSubdEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  if (edge->IsEC() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  if (!curve) KyrSubdBlockThrowInternalError();
  return curve;
}

// Missing twin data raises its own code, 0x2000c, so that it cannot pass for UNKNOWN, which Agree
// would accept.
KyrSubdPosition StoredPosition(KyrSubdEdgeCurve* curve) {
  KyrSubdTwinEdgeData* data = curve->GetTwinData();
  if (!data) KyrSubdBlockThrowInternalError(0x2000c);
  return data->GetPositionVs3DDisconnector();
}

// Only two different decided positions disagree: IN against OUT is false, while IN against
// BOUNDARY or UNKNOWN is true.
bool Agree(KyrSubdPosition p, KyrSubdPosition q) {
  auto open = [](KyrSubdPosition r) {
    return r == KyrSubdPositionUnknown || r == KyrSubdPositionBoundary;
  };
  return p == q || open(p) || open(q);
}

}  // namespace

// Here a live twin is required for each edge, whereas IsConsistentVs3DDisconnector can do without
// one in some cases. An error part of the way leaves the earlier edges already reset.
void KyrSubdBar::SetUnknownVs3DDisconnector() {
  const int count = GetEdgeCount();
  for (int i = 0; i < count; ++i) {
    KyrSubdEdgeCurve* curve = CurveOf(GetEdge(i));
    if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError();
    KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanTrue);
    if (!KyrSubdOccurence::IsLive(twin)) KyrSubdBlockThrowInternalError();
    curve->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
    twin->SetPositionVs3DDisconnector(KyrSubdPositionUnknown);
  }
}

int KyrSubdBar::IsConsistentVs3DDisconnector() const {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const bool compatible = static_cast<int>(parameters->_OperationType) == 11;
  if (_Edge && !_Edges) {
    KyrSubdEdgeCurve* curve = CurveOf(_Edge);
    KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanFalse);
    if (KyrSubdOccurence::IsLive(twin))
      return Agree(StoredPosition(curve), StoredPosition(twin)) ? 1 : 0;
    // Without a live twin there is nothing to compare. The answer is then 0 for this operation
    // type, or when the general level reaches the threshold; in other cases it is a broken state.
    if (compatible) return 0;
    static KyrReadOnce<int> fullLoop;
    const int threshold =
        fullLoop.Get([] { return KyrSubdGraphReadThreshold("Boolean_ConsiderFullLoop"); });
    if (KyrSubdGraphGeneralLevel() >= threshold) return 0;
    KyrSubdBlockThrowInternalError();
  }
  if (!_Edges || _Edge) KyrSubdBlockThrowInternalError();
  const int count = _Edges->GetCount();
  if (count == 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    KyrSubdEdgeCurve* curve = CurveOf((*_Edges)[i]);
    if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError();
    KyrSubdEdgeCurve* twin = curve->GetTwin(KyrSubdBooleanFalse);
    if (!KyrSubdOccurence::IsLive(twin)) {
      // In a chain, the same operation type skips an edge without live twin and lets the remaining
      // edges decide.
      if (compatible) continue;
      KyrSubdBlockThrowInternalError();
    }
    if (!Agree(StoredPosition(curve), StoredPosition(twin))) return 0;
  }
  return 1;
}
void KyrSubdBar::CleanEdgesOutOfScar() {
  if (!_Opposite) KyrSubdBlockThrowInternalError();
  if (_Edge && !_Edges) {
    _Edge->CleanBoundaryTwinOutOfScar();
    return;
  }
  if (!_Edges || _Edge) KyrSubdBlockThrowInternalError();
  const int n = _Edges->GetCount();
  // The counts must match before the opposite's chain is read from its far end.
  if (!_Opposite->_Edges || _Opposite->_Edges->GetCount() != n) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < n; ++i) {
    KyrSubdEdge* mine = (*_Edges)[i];
    KyrSubdEdge* theirs = (*_Opposite->_Edges)[n - 1 - i];
    if (!mine) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(theirs)) KyrSubdBlockThrowInternalError();
    mine->CleanBoundaryTwinOutOfScar();
    theirs->CleanBoundaryTwinOutOfScar();
  }
}
// Looks among the bars that leave the start connector for one whose opposite lies in path
// `pathNumber` and which is not itself in the excluded path. The answer is that opposite, so a bar
// that arrives at the connector, or null when there is none.
KyrSubdBar* KyrSubdBar::FindTurningBar(int pathNumber, int excludedPathNumber) {
  if (!_StartConnector) KyrSubdBlockThrowInternalError();
  KyrSubdBar* found = nullptr;
  const KyrSubdArrayBarP& bars = _StartConnector->_Bars;
  for (int i = 0; i < bars.GetCount(); ++i) {
    KyrSubdBar* bar = bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    // An UNSET flag is passed over just like TRUE: only bars explicitly marked as not used are
    // candidates.
    if (bar == this || bar->_IsUsed != KyrSubdBooleanFalse) continue;
    if (!bar->_Opposite || bar->_Opposite->_PathNumber != pathNumber ||
        bar->_PathNumber == excludedPathNumber)
      continue;
    // A second candidate would make the turn ambiguous, so it is an error and not a choice by list
    // order.
    if (found) KyrSubdBlockThrowInternalError();
    found = bar;
  }
  return found ? found->_Opposite : nullptr;
}
// Builds two halves and puts them in the bar's place at the connector and in its path. In
// direction 1 the edge records move to the halves; in direction -1 they stay with the other side.
// This bar is not deleted and still lists its edges. Null halves on return mean that no path held
// it.
void KyrSubdBar::SplitAtConnector(KyrSubdGraph* graph, KyrSubdConnector* connector,
                                  int direction, KyrSubdBar*& first, KyrSubdBar*& second) {
  if (!graph || !connector) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  if (!connector->_Vertex || !_StartConnector || !_Edges) KyrSubdBlockThrowInternalError();
  // In direction -1 the records belong to the other side, which may already be split: the
  // orientation is then the other side's record reversed.
  auto orientationOf = [this, direction](KyrSubdEdge* edge, KyrVqEdge* modelEdge) {
    if (direction == -1 && modelEdge->GetGraphObject() != this &&
        modelEdge->GetGraphObject() != _Opposite) {
      // Example: a record of 1 on an edge oriented -1 against its class reads 1 on the recorded
      // side, as -1 x -1 = 1 after recording, only when the record is -1; here -(-1) x -1 = -1,
      // the same edge run the other way. A 2 on either side stays 2.
      const int o = modelEdge->GetOriVsGraphObject();
      const int c = edge->GetOriVsClass();
      return (o == 2 || c == 2) ? 2 : -o * c;
    }
    return GetEdgeOrientation(edge);
  };
  auto reachedBy = [](KyrSubdEdge* edge, int orientation) -> KyrSubdBoundingVertex* {
    return orientation == 1 ? edge->GetEnd() : (orientation == -1 ? edge->GetStart() : nullptr);
  };
  // The bar must reach the connector at the end of one of its edges.
  bool reaches = false;
  // This pass changes nothing, so a connector that the bar does not reach is refused before any
  // half is made or any record moved.
  for (int i = 0; i < _Edges->GetCount() && !reaches; ++i) {
    KyrSubdEdge* edge = (*_Edges)[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* modelEdge = RecordingModelEdge(edge);
    if (!modelEdge) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingVertex* reached = reachedBy(edge, orientationOf(edge, modelEdge));
    reaches = reached && reached->GetClass() == static_cast<KyrVqCell*>(connector->_Vertex);
  }
  if (!reaches) KyrSubdBlockThrowInternalError();
  first = new KyrSubdBar;
  first->_Edges = new KyrSubdArrayEdgeP(4);
  first->SetConnector(_StartConnector);
  for (int i = 0; i < _Edges->GetCount(); ++i) {
    KyrSubdEdge* edge = (*_Edges)[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* modelEdge = RecordingModelEdge(edge);
    if (!modelEdge) KyrSubdBlockThrowInternalError();
    const int orientation = orientationOf(edge, modelEdge);
    KyrSubdBoundingVertex* reached = reachedBy(edge, orientation);
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    KyrSubdBar* current = second ? second : first;
    if (direction == 1) {
      // The orientation was read above because unlinking loses it. AddEdge then records the half
      // in the model edge: an edge of orientation 1 in the bar and -1 against its class is
      // recorded as -1, and reads back as -1 x -1 = 1.
      modelEdge->UnlinkGraphObject(nullptr);
      current->AddEdge(edge, orientation);
    } else if (direction == -1) {
      // No record is written here, since the model edge already names a half of the other side.
      // This half can read it, with the sign reversed, once the two are linked as opposites.
      current->_Edges->Add(edge);
    } else {
      KyrSubdBlockThrowInternalError();
    }
    // The edge that reaches the connector closes the first half and later ones go to the second.
    // With edges e0, e1, e2 and the connector at the end of e1, the halves are e0, e1 and e2.
    // Reaching the connector twice is an error.
    if (reached && reached->GetClass() == static_cast<KyrVqCell*>(connector->_Vertex)) {
      if (second) KyrSubdBlockThrowInternalError();
      first->_EndConnector = connector;
      second = new KyrSubdBar;
      second->_Edges = new KyrSubdArrayEdgeP(4);
      second->SetConnector(connector);
      second->_EndConnector = _EndConnector;
    }
  }
  if (!first || !second) KyrSubdBlockThrowInternalError();
  for (KyrSubdBar* piece : {first, second}) {
    piece->SetPosition(_IsExterior);
    piece->_IsOnBoundary = _IsOnBoundary;
    piece->_IsUsed = _IsUsed;
  }
  // The first half is already listed at this connector, so the bar must leave it or the same edges
  // would start there twice.
  if (_StartConnector) _StartConnector->_Bars.Remove(this);
  for (int i = 0; i < graph->_Paths.GetCount(); ++i) {
    KyrSubdPath* path = graph->_Paths[i];
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    const int k = path->_Bars.Find(this);
    if (k < 0) continue;
    // Only a closed path can be split. Both halves go in before the bar comes out, so the path
    // does not become empty even if the bar was its only one.
    if (path->_Closed != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    path->InsertBar(first, k);
    path->InsertBar(second, k + 1);
    path->RemoveBar(this);
    return;
  }
  // No path holds the bar, so the halves are taken out of the graph again and the caller gets
  // nulls.
  for (KyrSubdBar** piece : {&first, &second}) {
    (*piece)->Remove(-1);
    delete *piece;
    *piece = nullptr;
  }
}
// Neither the bar nor its opposite is deleted here. Callers must test the halves, which are null
// when the pair is left whole.
void KyrSubdBar::SplitPairAtConnector(KyrSubdGraph* graph, KyrSubdConnector* connector,
                                      KyrSubdBar*& first, KyrSubdBar*& second) {
  if (!graph || !connector) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  if (_Edge || !_Edges) KyrSubdBlockThrowInternalError();
  // A connector between two edges needs at least two of them, so a shorter chain raises the bar
  // error.
  if (_Edges->GetCount() < 2) throw *KyrSubdBarIntError(0x20002).Setup(__FILE__, __LINE__);
  if (!_Opposite) {
    SplitAtConnector(graph, connector, 1, first, second);
    return;
  }
  KyrSubdBar* opposite = _Opposite;
  // The opposite is split only where a path holds it. Its halves would be missing after the
  // bar's own halves already stand in the bar's path, at the connectors and in the model edges'
  // records: so a pair whose opposite no path holds is left whole, without halves.
  bool held = false;
  for (int i = 0; i < graph->_Paths.GetCount() && !held; ++i) {
    KyrSubdPath* path = graph->_Paths[i];
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    held = path->_Bars.Find(opposite) >= 0;
  }
  if (!held) return;
  // This side goes first because it moves the records to its halves, and the split in direction -1
  // reads them from there.
  SplitAtConnector(graph, connector, 1, first, second);
  if (!first || !second) return;
  KyrSubdBar* o1 = nullptr;
  KyrSubdBar* o2 = nullptr;
  opposite->SplitAtConnector(graph, connector, -1, o1, o2);
  if (!o1 || !o2) KyrSubdBlockThrowInternalError();
  // The halves pair crosswise. A bar from A to B split at C gives A-C and C-B; its opposite from B
  // to A gives B-C as `o1` and C-A as `o2`, so A-C belongs with `o2` and C-B with `o1`.
  first->LinkOpposite(o2);
  second->LinkOpposite(o1);
}
void KyrSubdBar::SplitPathAtBridge(KyrSubdPath*& pathA, KyrSubdPath*& pathB) {
  if (!_Opposite) KyrSubdBlockThrowInternalError();
  auto gather = [this](KyrSubdBar* from, KyrSubdBar* until) {
    std::vector<KyrSubdBar*> bars;
    // The walk excludes both ends, so neither bar of the bridge enters a new path. It needs an
    // unbroken ring of `_Next` links: a null before `until` is an error.
    for (KyrSubdBar* bar = from->_Next; bar != until; bar = bar->_Next) {
      if (!bar) KyrSubdBlockThrowInternalError();
      if (bar->_PathNumber == _PathNumber) bars.push_back(bar);
    }
    return bars;
  };
  auto make = [](const std::vector<KyrSubdBar*>& bars) -> KyrSubdPath* {
    if (bars.empty()) return nullptr;
    auto* path = new KyrSubdPath;
    for (KyrSubdBar* bar : bars) path->_Bars.Add(bar);
    path->Recompute();
    return path;
  };
  // For the ring this, x, y, opposite, z the sides are x, y and z. Both are gathered before either
  // path is made, so the walks see the links and path numbers as they were. An empty side gives a
  // null path.
  const std::vector<KyrSubdBar*> a = gather(this, _Opposite);
  const std::vector<KyrSubdBar*> b = gather(_Opposite, this);
  pathA = make(a);
  pathB = make(b);
}

KyrSurface* KyrSubdBar::GetSurface() const {
  KyrSubdEdge* edge = _Edge;
  if (!edge && _Edges && _Edges->GetCount() > 0) edge = (*_Edges)[_Edges->GetCount() - 1];
  KyrPCurve* pcurve = edge ? edge->ReturnPCurve() : nullptr;
  return pcurve ? pcurve->GetSurface() : nullptr;
}

bool KyrSubdBar::StartsAcrossSeam(const KyrSubdBar* next) const {
  KyrSurface* surface = GetSurface();
  // A bar without edges has no surface and answers false here, but an empty chain in `next` raises
  // the bar error further down.
  if (!next || !surface || (!surface->IsClosedU() && !surface->IsClosedV())) return false;
  KyrSurLimits limits;
  surface->GetLimits(limits);
  double lowU, lowV, highU, highV;
  limits.GetExtremities(lowU, lowV, highU, highV);
  KyrSurParam end, start;
  GetEndParam(end);
  next->GetStartParam(start);
  // With U closed from 0 to 10, an end at 9.9 and a start at 0.1 are 9.8 apart, more than 5, so
  // the seam is crossed; 4 and 6 are not. Exactly half a period does not count, and a direction
  // that is not closed is ignored.
  return (surface->IsClosedU() && std::fabs(start.GetU() - end.GetU()) > 0.5 * (highU - lowU)) ||
         (surface->IsClosedV() && std::fabs(start.GetV() - end.GetV()) > 0.5 * (highV - lowV));
}

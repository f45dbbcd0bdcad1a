#include "KyrCastCache.h"
#include "KyrLocation.h"
#include "KyrSubdArrayBarP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayConnectorP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdConnector.h"
#include "KyrSubdGraph.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPath.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"

namespace {

constexpr unsigned kWrongLocation = 0x20007;
constexpr unsigned kBrokenWalk = 0x20006;
constexpr unsigned kNoModelEdge = 0x2000c;
constexpr unsigned kAbort = 0x2000d;

// Walks a loop's edges in the order the graph sees them: forward from `start` when the loop
// runs with its face, backward from the edge before `start` when it runs against it. `meet`
// gets every edge; the walk stops at a missing link or back at the first edge met. A collected
// edge on the way raises `broken`.
template <typename Meet>
void WalkLoop(KyrVqLoop& loop, KyrSubdBoundingEdge* start, unsigned broken, Meet meet) {
  const bool backward = loop.GetLocation() != KyrLocationFull && loop.IsReversedInFace();
  KyrSubdBoundingEdge* first = start;
  if (backward) {
    first = start->GetPreviousInEdgeDomain();
  } else if (!start->GetPreviousInEdgeDomain()) {
    KyrSubdBlockThrowInternalError(kAbort);
  }
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(broken);
    meet(edge, edge == first);
    edge = backward ? edge->GetPreviousInEdgeDomain() : edge->GetNextInEdgeDomain();
    if (edge == first) break;
  }
}

// The orientation of `edge` against the material, the way the walk above runs its loop. A loop
// of a confused face has that face as its own, though it is no bounding face: reversed in it,
// its edges turn with it, as those of a loop on a bounding face do, so that the begin vertices
// follow the walk.
KyrSubdBoolean WalkMaterial(KyrSubdBoundingEdge* edge) {
  const KyrSubdBoolean material = edge->RetrieveOriVsMaterial();
  KyrVqEdgeDomain* domain = edge->RetrieveEdgeDomain();
  KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
  if (!loop || loop->GetLocation() == KyrLocationFull || loop->RetrieveFace() ||
      !loop->GetOwningSubdFace() || !loop->IsReversedInFace())
    return material;
  if (material != KyrSubdBooleanTrue && material != KyrSubdBooleanFalse) return material;
  return static_cast<KyrSubdBoolean>(-material);
}

// The vertex where `edge` begins for the material of its loop.
KyrSubdBoundingVertex* BeginVertex(KyrSubdBoundingEdge* edge) {
  const KyrSubdBoolean side = WalkMaterial(edge);
  if (side != KyrSubdBooleanTrue && side != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(kBrokenWalk);
  KyrSubdBoundingVertex* vertex = side == KyrSubdBooleanTrue ? edge->GetStart() : edge->GetEnd();
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(kAbort);
  return vertex;
}

KyrVqVertex* ModelVertexOf(KyrSubdVertex* vertex) {
  KyrVqCell* cell = vertex ? vertex->GetClass() : nullptr;
  KyrVqVertex* model = cell ? cell->CastToVertex() : nullptr;
  if (!model) KyrSubdBlockThrowInternalError(kAbort);
  return model;
}

KyrSubdConnector* ConnectorOf(KyrVqVertex* vertex) {
  return vertex ? KyrCachedCast<KyrSubdConnector>(vertex->GetGraphObject()) : nullptr;
}

// A bar laid along a loop's edges, empty, available to the bar sets.
KyrSubdBar* NewLoopBar() {
  auto* bar = new KyrSubdBar;
  bar->_Edges = new KyrSubdArrayEdgeP(4);
  bar->_IsUsed = KyrSubdBooleanFalse;
  return bar;
}

void AddOnce(KyrSubdArrayConnectorP& connectors, KyrSubdConnector* connector) {
  if (connectors.Find(connector) < 0) connectors.Add(connector);
}

// A new connector at `vertex`, recorded there and listed in the graph.
KyrSubdConnector* NewConnectorAt(KyrVqVertex* vertex, KyrSubdArrayConnectorP& connectors) {
  auto* connector = new KyrSubdConnector;
  vertex->LinkGraphObject(connector, 0);
  connectors.Add(connector);
  return connector;
}

// A bar of an outer loop is exterior and joins the loop's path; a bar of an inner loop lies on
// the face's interior boundary and waits in the loop bars for its closing bar.
void Register(KyrSubdBar* bar, KyrSubdPath* path, KyrSubdArrayBarP& loopBars) {
  if (path) {
    bar->SetPosition(KyrSubdBooleanTrue);
    bar->_IsOnBoundary = KyrSubdBooleanFalse;
    path->AddBar(bar);
  } else {
    bar->_IsOnBoundary = KyrSubdBooleanTrue;
    bar->SetPosition(KyrSubdBooleanFalse);
    loopBars.Add(bar);
  }
}

// Takes `bar` out of its connector and the graph, and deletes it.
void Discard(KyrSubdBar* bar) {
  if (bar->_StartConnector) bar->_StartConnector->RemoveBar(bar);
  bar->Remove(-1);
  delete bar;
}

// The closing bar of `kept` left the graph: `kept`, when it was chained in no path yet, is
// first chained with its neighbours through the opposites of the closing bar's cycle.
void DropClosingBar(KyrSubdBar* closing, KyrSubdBar* kept) {
  if (kept->_PathNumber == -1) {
    KyrSubdPath chain;
    chain.BuildFromOppositeCycle(closing);
  }
  Discard(closing);
}

KyrSubdEdge* SingleEdgeOf(KyrSubdBar* bar) {
  KyrSubdEdge* edge = bar->_Edges ? nullptr : bar->_Edge;
  if (bar->_Edges && bar->_Edges->GetCount() == 1) edge = (*bar->_Edges)[0];
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(kAbort);
  return edge;
}

bool AllLimitsHaveConnectors(KyrSubdBar* bar) {
  KyrSubdEdge* edge = bar->GetEdge(0);
  if (!edge) return false;
  KyrSubdBoundingVertex* start = nullptr;
  KyrSubdBoundingVertex* end = nullptr;
  edge->RetrieveTopologicalLimits(KyrSubdBooleanTrue, start, end);
  if (!start || !end) return false;
  auto connected = [](KyrSubdBoundingVertex* vertex) {
    KyrVqCell* cell = vertex->GetClass();
    return ConnectorOf(cell ? cell->CastToVertex() : nullptr) != nullptr;
  };
  return connected(start) && connected(end);
}

}  // namespace

// Builds the loop's bars along its edges between the junctions met (connectors), chains them
// into the loop's path (outer loop) or closes each with an opposite closing bar (inner loop),
// and settles the edges that already carry a bar from the loop's other side or from a full
// loop. Nothing is rolled back on error: the caller abandons the graph.
void KyrVqLoop::CreateGraphObjects(KyrSubdGraph& graph) {
  const short location = GetLocation();
  if (location != KyrLocationOuter && location != KyrLocationInner)
    KyrSubdBlockThrowInternalError(kWrongLocation);
  KyrSubdPath* path = nullptr;
  if (location == KyrLocationOuter) {
    path = new KyrSubdPath(&graph);
    graph._Paths.Add(path);
  }
  KyrSubdBoundingEdge* start = GetFirstEdge();

  KyrSubdArrayVqEdgeP flattenedEdges;
  KyrSubdArrayBarP flattenedBars;
  KyrSubdArrayBarP loopBars;
  KyrSubdBar* current = nullptr;
  KyrSubdBar* firstBar = nullptr;
  KyrSubdBoundingVertex* firstVertex = nullptr;
  KyrSubdConnector* firstConnector = nullptr;
  KyrSubdBoundingEdge* lastFlattened = nullptr;
  bool walked = false;  // some edge of the loop already had a bar

  if (start) {
    WalkLoop(*this, start, kBrokenWalk, [&](KyrSubdBoundingEdge* edge, bool isFirst) {
      KyrSubdBoundingVertex* begin = BeginVertex(edge);
      KyrSubdConnector* connector = begin->GetOrCreateConnector();
      if (!connector && isFirst) {
        firstBar = current = NewLoopBar();
        firstVertex = begin;
      }
      if (connector) {
        AddOnce(graph._Connectors, connector);
        if (current) current->_EndConnector = connector;
        KyrSubdBar* bar = NewLoopBar();
        bar->SetConnector(connector);
        Register(bar, path, loopBars);
        current = bar;
        if (isFirst) firstConnector = connector;
      }
      // A confusion limit edge of a confused loop that follows a limit has no class of its
      // own: it stands for its limit's model edge, where its bar is recorded.
      KyrVqCell* cell = edge->GetClass();
      if (!cell && edge->IsCLE() == KyrSubdBooleanTrue) cell = edge->RetrieveClass();
      auto* model = KyrCachedCast<KyrVqEdge>(cell);
      if (!model) KyrSubdBlockThrowInternalError(kNoModelEdge);
      auto* existing = KyrCachedCast<KyrSubdBar>(model->GetGraphObject());
      if (model->GetGraphObject() && !existing) KyrSubdBlockThrowInternalError(kAbort);
      if (!current) KyrSubdBlockThrowInternalError(kAbort);
      current->AddEdge(edge, WalkMaterial(edge));
      if (!existing) return;

      if (KyrSubdBar* opposite = existing->_Opposite) {
        const bool closing = existing->_IsOwnedTwin == KyrSubdBooleanTrue;
        const bool oppositeClosing = opposite->_IsOwnedTwin == KyrSubdBooleanTrue;
        if (closing && !oppositeClosing) {
          DropClosingBar(existing, opposite);
          existing = opposite;
        } else if (!closing && oppositeClosing) {
          DropClosingBar(opposite, existing);
        } else if (!closing && !oppositeClosing) {
          // The pair of a full loop: this loop's bar takes the model edge over.
          KyrSubdEdge* mine = SingleEdgeOf(existing);
          KyrSubdEdge* theirs = SingleEdgeOf(opposite);
          const int orientation = model->GetOriVsGraphObject();
          model->UnlinkGraphObject(model->GetGraphObject());
          for (KyrSubdBar* bar : {existing, opposite}) {
            if (bar->_StartConnector) bar->_StartConnector->RemoveBar(bar);
          }
          existing->Remove(-1);
          opposite->Remove(-1);
          for (KyrSubdEdge* single : {mine, theirs}) {
            // An edge is isolated only once out of the full loop that still chains it.
            auto* bounding = KyrCachedCast<KyrSubdBoundingEdge>(single);
            if (KyrVqEdgeDomain* holder = bounding ? bounding->RetrieveEdgeDomain() : nullptr)
              holder->RemoveEdge(bounding);
            single->Isolate();
            KyrSubdOccurence* collected = single;
            KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
          }
          delete existing;
          delete opposite;
          model->LinkGraphObject(current, orientation);
          return;
        } else {
          KyrSubdBlockThrowInternalError(kAbort);
        }
      }

      if (existing->GetEdgeCount() == 1 && current->GetEdgeCount() == 1 &&
          AllLimitsHaveConnectors(current)) {
        existing->LinkOpposite(current);
        existing->SetTwiceMet(KyrSubdBooleanTrue);
        current->SetTwiceMet(KyrSubdBooleanTrue);
        graph.GetBars().Add(existing);
      } else {
        if (flattenedBars.Find(current) < 0) flattenedBars.Add(current);
        if (existing != current && flattenedBars.Find(existing) < 0) flattenedBars.Add(existing);
        if (flattenedEdges.Find(model) < 0) flattenedEdges.Add(model);
        lastFlattened = edge;
      }
      walked = true;
    });
  }

  // Closing of the walk at the first vertex.
  auto isFlattened = [&](KyrSubdBar* bar) { return flattenedBars.Find(bar) >= 0; };
  if (firstConnector) {
    current->_EndConnector = firstConnector;
  } else if (!firstBar) {
    KyrSubdBlockThrowInternalError(kAbort);
  } else if (current == firstBar) {
    // No junction on the loop: one bar, closed on a connector of its own.
    KyrSubdConnector* connector = new KyrSubdConnector;
    current->SetConnector(connector);
    current->_EndConnector = connector;
    graph._Connectors.Add(connector);
    Register(current, path, loopBars);
    ModelVertexOf(firstVertex)->LinkGraphObject(connector, 0);
  } else if (flattenedEdges.GetCount() == 0 || (!isFlattened(firstBar) && !isFlattened(current))) {
    graph.GetBars().Remove(firstBar);
    current->Concat(firstBar);
  } else {
    KyrSubdConnector* connector = new KyrSubdConnector;
    current->_EndConnector = connector;
    firstBar->SetConnector(connector);
    graph._Connectors.Add(connector);
    ModelVertexOf(firstVertex)->LinkGraphObject(connector, 0);
    if (isFlattened(firstBar) && !isFlattened(current)) flattenedBars.Add(current);
    if (isFlattened(current) && !isFlattened(firstBar)) flattenedBars.Add(firstBar);
    // The first bar now starts at a junction: it takes its place in the chain.
    Register(firstBar, path, loopBars);
  }

  // Edges met flattened: their bars are rebuilt between the junctions that bound them.
  if (flattenedEdges.GetCount() > 0) {
    for (int i = 0; i < flattenedEdges.GetCount(); ++i) {
      KyrVqEdge* model = flattenedEdges[i];
      if (!model) KyrSubdBlockThrowInternalError(kAbort);
      KyrVqVertex* ends[2] = {nullptr, nullptr};
      model->GetVerticesImpl(&ends[0], &ends[1]);
      for (KyrVqVertex* vertex : ends) {
        if (!vertex) KyrSubdBlockThrowInternalError(kAbort);
        if (!vertex->GetGraphObject()) NewConnectorAt(vertex, graph._Connectors);
      }
      model->UnlinkGraphObject(model->GetGraphObject());
    }
    if (path) {
      path->Clear();
    } else {
      loopBars.Reset();
    }
    for (int i = 0; i < flattenedBars.GetCount(); ++i) {
      KyrSubdBar* bar = flattenedBars[i];
      if (!bar || !bar->_StartConnector) KyrSubdBlockThrowInternalError(kAbort);
      bar->_StartConnector->RemoveBar(bar);
      bar->Remove(-1);
    }
    if (!KyrSubdOccurence::IsLive(lastFlattened)) KyrSubdBlockThrowInternalError(kAbort);
    ComputeFlattenedBars(graph, flattenedEdges, lastFlattened, path, path ? nullptr : &loopBars);
    for (int i = 0; i < flattenedBars.GetCount(); ++i) delete flattenedBars[i];
  }

  KyrSubdPath local;
  KyrSubdPath* chain = path ? path : &local;
  if (!path) {
    for (int i = 0; i < loopBars.GetCount(); ++i) {
      KyrSubdBar* bar = loopBars[i];
      if (!bar) KyrSubdBlockThrowInternalError(kAbort);
      if (bar->_Opposite) continue;
      auto* closing = new KyrSubdBar;
      closing->_IsUsed = KyrSubdBooleanTrue;
      closing->_IsOnBoundary = KyrSubdBooleanFalse;
      closing->SetPosition(KyrSubdBooleanFalse);
      closing->_IsOwnedTwin = KyrSubdBooleanTrue;
      if (!bar->_EndConnector) KyrSubdBlockThrowInternalError(kAbort);
      closing->SetConnector(bar->_EndConnector);
      closing->_EndConnector = bar->_StartConnector;
      closing->LinkOpposite(bar);
    }
    if (walked) {
      for (int i = 0; i < loopBars.GetCount(); ++i) local.AddBar(loopBars[i]);
    } else {
      for (int i = loopBars.GetCount() - 1; i >= 0; --i) local.AddBar(loopBars[i]->_Opposite);
    }
  }
  const bool closed = chain->GetBarCount() > 0 && chain->UpdateClosure() == KyrSubdBooleanTrue;
  if (!closed) KyrSubdBlockThrowInternalError(kAbort);
}

// Lays the bars of a loop again after its flattened model edges lost theirs: runs of edges
// between two connectors, from the connector where `start` begins.
void KyrVqLoop::ComputeFlattenedBars(KyrSubdGraph& graph, KyrSubdArrayVqEdgeP& flattenedEdges,
                                     KyrSubdBoundingEdge* start, KyrSubdPath* path,
                                     KyrSubdArrayBarP* bars) {
  if (!start) return;
  if ((path == nullptr) == (bars == nullptr)) KyrSubdBlockThrowInternalError(kAbort);
  KyrSubdConnector* current = nullptr;
  KyrSubdArrayBoundingEdgeP run(4);
  WalkLoop(*this, start, kAbort, [&](KyrSubdBoundingEdge* edge, bool isFirst) {
    KyrSubdBoundingVertex* first = nullptr;
    KyrSubdBoundingVertex* last = nullptr;
    edge->RetrieveTopologicalLimits(WalkMaterial(edge), first, last);
    if (!first || !last) KyrSubdBlockThrowInternalError(kAbort);
    if (isFirst) {
      current = ConnectorOf(ModelVertexOf(first));
      if (!current) KyrSubdBlockThrowInternalError(kAbort);
    }
    run.Add(edge);
    if (KyrSubdConnector* next = ConnectorOf(ModelVertexOf(last))) {
      graph.AddFlattenedBar(current, next, &run, &flattenedEdges, path, bars);
      run.Reset();
      current = next;
    }
  });
}

namespace {

KyrVqShell* CurrentShell() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return nullptr;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  return parameters ? parameters->_CurrentShell : nullptr;
}

// The edge facing `edge` across `shell` when it lies on the same model edge; null otherwise.
KyrSubdEdge* TwinAcross(KyrSubdBoundingEdge* edge, KyrVqShell* shell) {
  KyrSubdEdge* across = edge->GetAdjacentEdge(shell, 1);
  if (!across || across->GetClass() != edge->GetClass()) return nullptr;
  return across;
}

// The engine edges of `model` that are edge curves, `twin` left out.
int EdgeCurvesOf(KyrVqEdge* model, KyrSubdEdge* twin) {
  KyrSubdArrayMemEdgeP& occurrences = model->GetOccurences();
  int count = 0;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* occurrence = occurrences[i];
    if (occurrence && occurrence != twin && occurrence->IsEC() == KyrSubdBooleanTrue) ++count;
  }
  return count;
}

}  // namespace

// A full loop is flat: each of its edges faces a twin on the same model edge. Each pair gives
// two opposite bars between the connectors of the edge's vertices; the new connectors are the
// graph's dangling ones. An error leaves no bar or new connector of the edge being laid.
void KyrVqLoop::CreateGraphObjectsFlatLoop(KyrSubdGraph& graph) {
  if (GetLocation() != KyrLocationFull) KyrSubdBlockThrowInternalError(kWrongLocation);
  KyrSubdBoundingEdge* first = GetFirstEdge();
  KyrSubdBoundingEdge* previous = first ? first->GetPreviousInEdgeDomain() : nullptr;
  if (!KyrSubdOccurence::IsLive(first) || !KyrSubdOccurence::IsLive(previous))
    KyrSubdBlockThrowInternalError(kWrongLocation);
  const bool confused = IsConfusedLoop() == KyrSubdBooleanTrue;
  KyrVqShell* shell = CurrentShell();

  if (!confused && shell) {
    KyrSubdBoundingEdge* edge = first;
    do {
      if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(kAbort);
      if (edge->GetClass() && !TwinAcross(edge, shell)) KyrSubdBlockThrowInternalError(kAbort);
      edge = edge->GetNextInEdgeDomain();
    } while (edge && edge != first);
  }

  KyrSubdEdge* firstTwin = nullptr;
  KyrSubdBoundingEdge* edge = first;
  while (edge) {
    KyrSubdEdge* twin = nullptr;
    KyrVqEdge* model = nullptr;
    if (shell) {
      twin = edge->GetAdjacentEdge(shell, 1);
      model = edge->GetVqEdge();
    }
    if (confused && (!shell || !twin)) {
      // In a loop of confused edges the twin is the next confusion-limit edge whose confused
      // edge lies on the same model cell; that cell is the model edge of the pair.
      KyrSubdEdge* own = edge->IsCLE() == KyrSubdBooleanTrue ? edge->GetConfusedEdge() : nullptr;
      KyrVqCell* cell = own ? own->GetClass() : nullptr;
      if (!cell) KyrSubdBlockThrowInternalError(kAbort);
      twin = nullptr;
      for (KyrSubdBoundingEdge* t = edge->GetNextInEdgeDomain(); !twin;
           t = t->GetNextInEdgeDomain()) {
        if (!KyrSubdOccurence::IsLive(t) || t == edge || t->IsCLE() != KyrSubdBooleanTrue)
          KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdEdge* other = t->GetConfusedEdge();
        if (!other || !other->GetClass()) KyrSubdBlockThrowInternalError(kAbort);
        if (other->GetClass() == cell) twin = t;
      }
      model = cell->CastToEdge();
      if (!model) KyrSubdBlockThrowInternalError(kAbort);
    } else if (!shell || !KyrSubdOccurence::IsLive(twin) || !model) {
      KyrSubdBlockThrowInternalError(kAbort);
    }
    if (edge == first) firstTwin = twin;

    if (EdgeCurvesOf(model, twin) > 2) model->SetIsScar(1);
    if (model->GetGraphObject()) KyrSubdBlockThrowInternalError(kAbort);
    KyrVqVertex* startVertex = ModelVertexOf(edge->GetStart());
    KyrVqVertex* endVertex = ModelVertexOf(edge->GetEnd());

    KyrSubdBar* along = nullptr;
    KyrSubdBar* against = nullptr;
    KyrSubdConnector* made[2] = {nullptr, nullptr};
    try {
      along = new KyrSubdBar;
      against = new KyrSubdBar;
      along->SetEdge(edge, -1);
      against->SetEdge(twin, edge->GetOriVsClass() == twin->GetOriVsClass() ? 1 : -1);
      KyrSubdConnector* c1 = ConnectorOf(startVertex);
      if (!c1) c1 = made[0] = new KyrSubdConnector;
      KyrSubdConnector* c2 = ConnectorOf(endVertex);
      if (!c2) c2 = made[1] = (startVertex == endVertex ? c1 : new KyrSubdConnector);
      if (made[1] == made[0]) made[1] = nullptr;
      along->SetConnector(c2);
      along->_EndConnector = c1;
      against->SetConnector(c1);
      against->_EndConnector = c2;
      for (KyrSubdBar* bar : {along, against}) {
        bar->SetPosition(KyrSubdBooleanFalse);
        bar->_IsOnBoundary = KyrSubdBooleanFalse;
        bar->_IsUsed = KyrSubdBooleanFalse;
      }
      against->LinkOpposite(along);
      if (made[0]) startVertex->LinkGraphObject(made[0], 0);
      if (made[1]) endVertex->LinkGraphObject(made[1], 0);
    } catch (...) {
      for (KyrSubdBar* bar : {along, against}) {
        if (!bar) continue;
        bar->_Opposite = nullptr;
        bar->Remove(1);
        delete bar;
      }
      for (int i = 0; i < 2; ++i) {
        if (!made[i]) continue;
        KyrVqVertex* vertex = i == 0 ? startVertex : endVertex;
        if (vertex->GetGraphObject() == made[i]) vertex->UnlinkGraphObject(made[i]);
        delete made[i];
      }
      throw;
    }
    for (KyrSubdConnector* connector : made)
      if (connector) graph._DanglingConnectors.Add(connector);

    KyrSubdBoundingEdge* next = edge->GetNextInEdgeDomain();
    if (!KyrSubdOccurence::IsLive(next)) KyrSubdBlockThrowInternalError(kAbort);
    if (next == twin) {
      // The loop turns back at the end of the chain: the rest runs along the twins.
      if (firstTwin == previous) break;
      next = KyrCachedCast<KyrSubdBoundingEdge>(firstTwin);
      if (!next) KyrSubdBlockThrowInternalError(kAbort);
    }
    edge = next;
  }
}

namespace {
// The edges of a bar in bar order; a bar with both or neither shape raises 0x2000d.
void EdgesOfBar(KyrSubdBar* bar, KyrSubdArrayEdgeP& edges) {
  if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
  if ((bar->_Edge != nullptr) == (bar->_Edges != nullptr)) KyrSubdBlockThrowInternalError(0x2000d);
  if (bar->_Edge) {
    edges.Add(bar->_Edge);
    return;
  }
  for (int i = 0; i < bar->_Edges->GetCount(); ++i) edges.Add((*bar->_Edges)[i]);
}
}  // namespace

void KyrVqLoop::BuildBarEdges(KyrSubdBar* bar) {
  KyrSubdArrayEdgeP edges(4);
  EdgesOfBar(bar, edges);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    if (!KyrSubdOccurence::IsLive(edge) || !edge->GetStart() || !edge->GetEnd())
      KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdEdgeCurve* curve = new KyrSubdEdgeCurve(
        edge->RetrievePCurve(), edge->GetStart()->RetrievePOEC(), edge->GetEnd()->RetrievePOEC());
    if (!curve) KyrSubdBlockThrowInternalError(0x2000d);
    curve->SetIsModifiable(KyrSubdBooleanTrue);
    int orientation = 2;
    try {
      orientation = bar->GetEdgeOrientation(edge);
    } catch (...) {
      curve->IsolateAndDelete();
      throw;
    }
    LinkBoundary(curve, static_cast<KyrSubdBoolean>(orientation));
  }
}

void KyrVqLoop::ExportBarEdges(KyrSubdBar* bar) {
  KyrSubdArrayEdgeP edges(4);
  EdgesOfBar(bar, edges);
  for (int i = 0; i < edges.GetCount(); ++i)
    ExportEdgeInLoop(edges[i], static_cast<KyrSubdBoolean>(bar->GetEdgeOrientation(edges[i])));
}

void KyrVqLoop::ExportEdgeInLoop(KyrSubdEdge* edge, KyrSubdBoolean orientation) {
  // A bounding edge answers its own cast with itself (no other class overrides it).
  KyrSubdBoundingEdge* bounding = edge ? edge->CastToBoundingEdge() : nullptr;
  if (!KyrSubdOccurence::IsLive(edge) || !bounding) KyrSubdBlockThrowInternalError(0x2000d);
  constexpr uint32_t kKeptBit = 0x100000;
  KyrVqCell* cell = edge->GetClass();
  const bool kept = cell && cell->HasStateBits(kKeptBit);
  if (kept) cell->ClearStateBits(kKeptBit);
  if (KyrVqEdgeDomain* holder = edge->RetrieveEdgeDomain()) holder->RemoveEdge(bounding);
  LinkBoundary(bounding, orientation);
  if (kept) cell->SetStateBits(kKeptBit);
}

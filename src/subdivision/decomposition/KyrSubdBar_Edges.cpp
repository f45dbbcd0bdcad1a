#include "KyrNotYetBuilt.h"
#include <vector>

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBarIntError.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGraph.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"

// Operations on whole bars: they reach into the engine's edge curves and intersection vertices.

void KyrSubdBar::DestroyImpasse(KyrSubdBoolean) { KYR_NOT_YET_BUILT("KyrSubdBar::DestroyImpasse"); }
void KyrSubdBar::FindScarRange(int&, int&) const { KYR_NOT_YET_BUILT("KyrSubdBar::FindScarRange"); }

// The dead end goes only when none of its edges separates anything: each edge decides by its
// own criteria (an edge curve by its and its twin's positions against the 3D disconnector).
int KyrSubdBar::IsDestroyableImpasse() {
  const int count = GetEdgeCount();
  if (count <= 0) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < count; ++i) {
    KyrSubdEdge* edge = GetEdge(i);
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdBoolean deadEnd = KyrSubdBooleanUnset;
    edge->DeadEndCriteria(deadEnd);
    if (deadEnd == KyrSubdBooleanFalse) return -1;
    if (deadEnd != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  }
  return 1;
}
void KyrSubdBar::KeepInterVertices(KyrSubdArrayOccurenceP*) {
  KYR_NOT_YET_BUILT("KyrSubdBar::KeepInterVertices");
}
void KyrSubdBar::RemovePairKeepingEdges(KyrSubdArrayEdgeP& edges) {
  KyrSubdBar* opposite = _Opposite;
  if (!opposite || !_StartConnector || !opposite->_StartConnector ||
      !opposite->_StartConnector->_Vertex)
    KyrSubdBlockThrowInternalError();
  KyrVqVertex* end = opposite->_StartConnector->_Vertex;
  opposite->_StartConnector->RemoveBar(opposite);
  _StartConnector->RemoveBar(this);
  auto dropRecord = [this](KyrSubdEdge* edge) {
    KyrVqEdge* modelEdge = edge ? edge->GetVqEdge() : nullptr;
    if (modelEdge && modelEdge->GetGraphObject() == this) modelEdge->UnlinkGraphObject(nullptr);
  };
  if (_Edge) {
    if (_Edges) KyrSubdBlockThrowInternalError();
    dropRecord(_Edge);
    if (!KyrSubdOccurence::IsLive(opposite->_Edge)) KyrSubdBlockThrowInternalError();
    edges.Add(_Edge);
    edges.Add(opposite->_Edge);
    _Edge = nullptr;
  } else if (_Edges) {
    const int n = _Edges->GetCount();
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
    delete _Edges;
    _Edges = nullptr;
  } else {
    KyrSubdBlockThrowInternalError();
  }
  end->SetCleanedTwinFalse();
  opposite->Remove(1);
  delete opposite;
  _Opposite = nullptr;
}
void KyrSubdBar::DegenerateFace(KyrSubdArrayOccurenceP&) {
  KYR_NOT_YET_BUILT("KyrSubdBar::DegenerateFace");
}
void KyrSubdBar::SetUnknownVs3DDisconnector() {
  KYR_NOT_YET_BUILT("KyrSubdBar::SetUnknownVs3DDisconnector");
}
int KyrSubdBar::IsConsistentVs3DDisconnector() const {
  KYR_NOT_YET_BUILT("KyrSubdBar::IsConsistentVs3DDisconnector");
}
void KyrSubdBar::CleanEdgesOutOfScar() {
  if (!_Opposite) KyrSubdBlockThrowInternalError();
  if (_Edge && !_Edges) {
    _Edge->CleanBoundaryTwinOutOfScar();
    return;
  }
  if (!_Edges || _Edge) KyrSubdBlockThrowInternalError();
  const int n = _Edges->GetCount();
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
KyrSubdBar* KyrSubdBar::FindTurningBar(int pathNumber, int excludedPathNumber) {
  if (!_StartConnector) KyrSubdBlockThrowInternalError();
  KyrSubdBar* found = nullptr;
  const KyrSubdArrayBarP& bars = _StartConnector->_Bars;
  for (int i = 0; i < bars.GetCount(); ++i) {
    KyrSubdBar* bar = bars[i];
    if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
    if (bar == this || bar->_IsUsed != KyrSubdBooleanFalse) continue;
    if (!bar->_Opposite || bar->_Opposite->_PathNumber != pathNumber ||
        bar->_PathNumber == excludedPathNumber)
      continue;
    if (found) KyrSubdBlockThrowInternalError();
    found = bar;
  }
  return found ? found->_Opposite : nullptr;
}
void KyrSubdBar::SplitAtConnector(KyrSubdGraph* graph, KyrSubdConnector* connector,
                                  int direction, KyrSubdBar*& first, KyrSubdBar*& second) {
  if (!graph || !connector) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  if (!connector->_Vertex || IsEndVertex(connector->_Vertex) != KyrSubdBooleanTrue)
    KyrSubdBlockThrowInternalError();
  if (!_StartConnector || !_Edges) KyrSubdBlockThrowInternalError();
  first = new KyrSubdBar;
  first->_Edges = new KyrSubdArrayEdgeP(4);
  first->SetConnector(_StartConnector);
  for (int i = 0; i < _Edges->GetCount(); ++i) {
    KyrSubdEdge* edge = (*_Edges)[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqEdge* modelEdge = edge->GetVqEdge();
    if (!modelEdge) KyrSubdBlockThrowInternalError();
    // In direction -1 the records belong to the other side, which may already be split.
    int orientation = 2;
    if (direction == -1 && modelEdge->GetGraphObject() != this &&
        modelEdge->GetGraphObject() != _Opposite) {
      const int o = modelEdge->GetOriVsGraphObject();
      const int c = edge->GetOriVsClass();
      orientation = (o == 2 || c == 2) ? 2 : -o * c;
    } else {
      orientation = GetEdgeOrientation(edge);
    }
    KyrSubdBoundingVertex* reached =
        orientation == 1 ? edge->GetEnd() : (orientation == -1 ? edge->GetStart() : nullptr);
    if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError();
    KyrSubdBar* current = second ? second : first;
    if (direction == 1) {
      modelEdge->UnlinkGraphObject(nullptr);
      current->AddEdge(edge, orientation);
    } else if (direction == -1) {
      current->_Edges->Add(edge);
    } else {
      KyrSubdBlockThrowInternalError();
    }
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
  if (_StartConnector) _StartConnector->_Bars.Remove(this);
  for (int i = 0; i < graph->_Paths.GetCount(); ++i) {
    KyrSubdPath* path = graph->_Paths[i];
    if (!path) KyrSubdBlockThrowInternalError(0x2000d);
    const int k = path->_Bars.Find(this);
    if (k < 0) continue;
    if (path->_Closed != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
    path->InsertBar(first, k);
    path->InsertBar(second, k + 1);
    path->RemoveBar(this);
    return;
  }
  for (KyrSubdBar** piece : {&first, &second}) {
    (*piece)->Remove(-1);
    delete *piece;
    *piece = nullptr;
  }
}
void KyrSubdBar::SplitPairAtConnector(KyrSubdGraph* graph, KyrSubdConnector* connector,
                                      KyrSubdBar*& first, KyrSubdBar*& second) {
  if (!graph || !connector) KyrSubdBlockThrowInternalError();
  first = second = nullptr;
  if (_Edge || !_Edges) KyrSubdBlockThrowInternalError();
  if (_Edges->GetCount() < 2) throw *KyrSubdBarIntError(0x20002).Setup(__FILE__, __LINE__);
  if (!_Opposite) {
    SplitAtConnector(graph, connector, 1, first, second);
    return;
  }
  KyrSubdBar* opposite = _Opposite;
  SplitAtConnector(graph, connector, 1, first, second);
  if (!first || !second) return;
  KyrSubdBar* o1 = nullptr;
  KyrSubdBar* o2 = nullptr;
  opposite->SplitAtConnector(graph, connector, -1, o1, o2);
  if (o1 && o2) {
    first->LinkOpposite(o2);
    second->LinkOpposite(o1);
    return;
  }
  delete first;
  delete second;
  first = second = nullptr;
}
void KyrSubdBar::SplitPathAtBridge(KyrSubdPath*& pathA, KyrSubdPath*& pathB) {
  if (!_Opposite) KyrSubdBlockThrowInternalError();
  auto gather = [this](KyrSubdBar* from, KyrSubdBar* until) {
    std::vector<KyrSubdBar*> bars;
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
  const std::vector<KyrSubdBar*> a = gather(this, _Opposite);
  const std::vector<KyrSubdBar*> b = gather(_Opposite, this);
  pathA = make(a);
  pathB = make(b);
}

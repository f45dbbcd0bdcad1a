#include "KyrSubdGraph.h"

#include <algorithm>
#include <vector>


#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConnectedBarSet.h"
#include "KyrSubdConnector.h"
#include "KyrSubdContour.h"
#include "KyrSubdGraphFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdPath.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

KyrSubdGraph::KyrSubdGraph()
    : _ExternalBarSets(10),
      _InternalBarSets(10),
      _GraphFaces(5),
      _Connectors(5),
      _Paths(5),
      _TwiceMetBars(5),
      _DanglingConnectors(5),
      _DetachedBars(5) {}

KyrSubdGraph::~KyrSubdGraph() {
  for (KyrSubdArrayConnectedBarSetP* sets : {&_ExternalBarSets, &_InternalBarSets}) {
    for (int i = 0; i < sets->GetCount(); ++i) delete (*sets)[i];
    sets->Reset();
  }
  _RootContour = nullptr;
}

void KyrSubdGraph::AddVertexConnectors(KyrSubdArrayVqVertexP& vertices) {
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrVqVertex* vertex = vertices[i];
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    if (vertex->GetGraphObject()) KyrSubdBlockThrowInternalError();
    KyrSubdConnector* connector = new KyrSubdConnector;
    vertex->LinkGraphObject(connector, 0);
    _Connectors.Add(connector);
  }
}

namespace {
// A new bar of a flattened chain, from `connector` to `target`, available to the sets.
KyrSubdBar* NewFlattenedBar(KyrSubdConnector* connector, KyrSubdConnector* target, int edgeCount) {
  KyrSubdBar* bar = new KyrSubdBar;
  if (!bar) KyrSubdBlockThrowInternalError();
  bar->_Edges = new KyrSubdArrayEdgeP(edgeCount);
  bar->SetConnector(connector);
  bar->_EndConnector = target;
  bar->_IsUsed = KyrSubdBooleanFalse;
  return bar;
}

KyrSubdBoundingEdge* EdgeAt(KyrSubdArrayBoundingEdgeP& edges, int i) {
  KyrSubdBoundingEdge* edge = edges[i];
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  return edge;
}
}  // namespace

void KyrSubdGraph::AddFlattenedBar(KyrSubdConnector* connector, KyrSubdConnector* target,
                                   KyrSubdArrayBoundingEdgeP* edges,
                                   KyrSubdArrayVqEdgeP* secondBarEdges, KyrSubdPath* path,
                                   KyrSubdArrayBarP* bars) {
  if (!connector || !target || !edges || !secondBarEdges || edges->GetCount() == 0)
    KyrSubdBlockThrowInternalError();
  KyrVqEdge* modelEdge = EdgeAt(*edges, 0)->GetVqEdge();
  if (!modelEdge) KyrSubdBlockThrowInternalError();
  const int n = edges->GetCount();
  KyrSubdBar* bar = dynamic_cast<KyrSubdBar*>(modelEdge->GetGraphObject());
  if (modelEdge->GetGraphObject() && !bar) KyrSubdBlockThrowInternalError();
  if (!bar) {
    bar = NewFlattenedBar(connector, target, n);
    for (int i = 0; i < n; ++i) {
      KyrSubdBoundingEdge* edge = EdgeAt(*edges, i);
      bar->AddEdge(edge, edge->GetOriVsEdgeDomain());
    }
  } else if (secondBarEdges->Find(modelEdge) >= 0) {
    if (n != 1) KyrSubdBlockThrowInternalError();
    KyrSubdBar* second = NewFlattenedBar(connector, target, 1);
    second->LinkOpposite(bar);
    bar->SetTwiceMet(KyrSubdBooleanTrue);
    second->SetTwiceMet(KyrSubdBooleanTrue);
    _TwiceMetBars.Add(second);
    KyrSubdBoundingEdge* edge = EdgeAt(*edges, 0);
    second->AddEdge(edge, edge->GetOriVsEdgeDomain());
    bar = second;
  } else if (!bar->_Opposite) {
    for (int i = 0; i < n; ++i) {
      KyrVqEdge* other = EdgeAt(*edges, i)->GetVqEdge();
      if (!other || other->GetGraphObject() != bar) KyrSubdBlockThrowInternalError();
    }
  } else {
    if (!bar->_Opposite->_StartConnector) KyrSubdBlockThrowInternalError();
    if (bar->_Opposite->_StartConnector == connector) bar = bar->_Opposite;
  }
  if (!path) {
    if (!bars) KyrSubdBlockThrowInternalError();
    bar->_IsOnBoundary = KyrSubdBooleanTrue;
    bar->SetPosition(KyrSubdBooleanFalse);
    bars->Add(bar);
  } else {
    bar->SetPosition(KyrSubdBooleanTrue);
    bar->_IsOnBoundary = KyrSubdBooleanFalse;
    path->AddBar(bar);
  }
}

KyrSubdBoolean KyrSubdGraph::IsSingleFace() const {
  return _GraphFaces.GetCount() < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}

namespace {
// Takes `path` out of the graph's paths when it is listed there.
void Unlist(KyrSubdArrayPathP& paths, KyrSubdPath* path) {
  if (!path) return;
  if (paths.Remove(path) >= 0) path->_Owner = nullptr;
}

// The owned-twin flags of a pair of opposites become TRUE where they are FALSE.
void MarkPairOwned(KyrSubdBar* bar) {
  if (bar->_IsOwnedTwin == KyrSubdBooleanFalse) bar->_IsOwnedTwin = KyrSubdBooleanTrue;
  KyrSubdBar* opposite = bar->_Opposite;
  if (opposite && opposite->_IsOwnedTwin == KyrSubdBooleanFalse)
    opposite->_IsOwnedTwin = KyrSubdBooleanTrue;
}

KyrSubdConnector* ConnectorAt(KyrSubdArrayConnectorP& connectors, int i) {
  KyrSubdConnector* connector = connectors[i];
  if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
  return connector;
}
}  // namespace

void KyrSubdGraph::Clean() {
  // The bars go before their connectors, and the edges of a bar may hold the last references
  // of a connector's model vertex (a closed cutting of one edge whose model edge dies with
  // them): the listed connectors' vertices are held until the connectors have let go of them.
  struct HeldVertices {
    std::vector<KyrVqVertex*> vertices;
    void Hold(const KyrSubdArrayConnectorP& connectors) {
      for (int i = 0; i < connectors.GetCount(); ++i) {
        KyrVqVertex* vertex = connectors[i] ? connectors[i]->_Vertex : nullptr;
        if (!vertex || std::find(vertices.begin(), vertices.end(), vertex) != vertices.end())
          continue;
        vertex->AddRef();
        vertices.push_back(vertex);
      }
    }
    ~HeldVertices() {
      for (KyrVqVertex* vertex : vertices) vertex->Release();
    }
  } held;
  held.Hold(_Connectors);
  held.Hold(_DanglingConnectors);
  if (_GraphFaces.GetCount() == 0) {
    // 1. The decomposition did not reach the graph faces.
    delete _RootContour;
    _RootContour = nullptr;
    KyrSubdArrayBarP gathered(10);
    for (int i = 0; i < _Connectors.GetCount(); ++i) {
      KyrSubdConnector* connector = ConnectorAt(_Connectors, i);
      for (int j = 0; j < connector->_Bars.GetCount(); ++j) {
        KyrSubdBar* bar = connector->_Bars[j];
        if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
        if (!bar->_Opposite) {
          if (gathered.Find(bar) < 0) gathered.Add(bar);
          continue;
        }
        MarkPairOwned(bar);
        if (gathered.Find(bar) < 0 && gathered.Find(bar->_Opposite) < 0) gathered.Add(bar);
      }
    }
    for (int i = 0; i < gathered.GetCount(); ++i) {
      KyrSubdBar* bar = gathered[i];
      bar->Remove(-1);
      delete bar;
    }
    for (KyrSubdArrayConnectedBarSetP* sets : {&_ExternalBarSets, &_InternalBarSets}) {
      for (int i = 0; i < sets->GetCount(); ++i) {
        KyrSubdConnectedBarSet* set = (*sets)[i];
        if (!set) KyrSubdBlockThrowInternalError(0x2000d);
        // The contours with their paths, the bars staying (they were removed above).
        auto release = [this](KyrSubdContour* contour) {
          if (!contour) return;
          Unlist(_Paths, contour->_Path);
          delete contour->_Path;
          contour->_Path = nullptr;
          delete contour;
        };
        for (int k = set->_MinContours.GetCount() - 1; k >= 0; --k) release(set->_MinContours[k]);
        for (int k = set->_MaxContours.GetCount() - 1; k >= 0; --k) release(set->_MaxContours[k]);
        set->_MinContours.Reset();
        set->_MaxContours.Reset();
        delete set;
      }
      sets->Reset();
    }
  } else {
    // 2. The contour tree: the root's children, then the root.
    if (_RootContour) {
      for (int i = 0; i < _RootContour->_Children.GetCount(); ++i) {
        KyrSubdContourMax* child = _RootContour->_Children[i];
        if (!child) KyrSubdBlockThrowInternalError(0x2000d);
        Unlist(_Paths, child->_Path);
        child->Reset();
        delete child;
      }
      _RootContour->_Children.Reset();
      _RootContour->Reset();
      delete _RootContour;
      _RootContour = nullptr;
    }
  }
  // 3. The graph faces and their contours.
  for (int i = 0; i < _GraphFaces.GetCount(); ++i) {
    KyrSubdGraphFace* face = _GraphFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (face->_OuterContour) Unlist(_Paths, face->_OuterContour->_Path);
    for (int k = 0; k < face->_InnerContours.GetCount(); ++k)
      if (face->_InnerContours[k]) Unlist(_Paths, face->_InnerContours[k]->_Path);
    face->DeleteContours();
    delete face;
  }
  _GraphFaces.Reset();
  // 4. The dangling connectors, with the twin of their single bar.
  KyrSubdArrayConnectorP remembered(5);
  for (int i = 0; i < _DanglingConnectors.GetCount(); ++i) {
    KyrSubdConnector* connector = ConnectorAt(_DanglingConnectors, i);
    if (connector->_Bars.GetCount() == 1) {
      KyrSubdBar* bar = connector->_Bars[0];
      if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrSubdBar* opposite = bar->_Opposite) {
        MarkPairOwned(bar);
        KyrSubdConnector* other = opposite->_StartConnector;
        bar->Remove(-1);
        delete bar;
        if (other && _DanglingConnectors.Find(other) < 0 && _Connectors.Find(other) < 0 &&
            remembered.Find(other) < 0)
          remembered.Add(other);
      }
    }
    // A dangling connector may also be listed among the connectors: it leaves that list before
    // it is deleted, so that step 6 never meets it again.
    _Connectors.Remove(connector);
    connector->Isolate();
    delete connector;
  }
  _DanglingConnectors.Reset();
  // 5. The connectors met through dangling chains.
  for (int i = 0; i < remembered.GetCount(); ++i) {
    remembered[i]->Isolate();
    delete remembered[i];
  }
  // 6. The connectors, with their bars still available.
  KyrSubdArrayBarP unused(10);
  for (int i = 0; i < _Connectors.GetCount(); ++i) {
    KyrSubdConnector* connector = ConnectorAt(_Connectors, i);
    for (int j = 0; j < connector->_Bars.GetCount(); ++j) {
      KyrSubdBar* bar = connector->_Bars[j];
      if (!bar) KyrSubdBlockThrowInternalError(0x2000d);
      if (bar->_IsUsed == KyrSubdBooleanFalse) unused.Add(bar);
    }
    connector->Isolate();
    delete connector;
  }
  _Connectors.Reset();
  // A bar whose opposite is an owned twin removes and deletes that twin with itself: the twin
  // leaves the list, so that it is not met a second time.
  for (int i = 0; i < unused.GetCount(); ++i) {
    KyrSubdBar* bar = unused[i];
    if (!bar) continue;
    if (KyrSubdBar* opposite = bar->_Opposite; opposite && opposite->_IsOwnedTwin == KyrSubdBooleanTrue) {
      const int k = unused.FindLast(opposite);
      if (k > i) unused[k] = nullptr;
    }
    bar->Remove(-1);
    delete bar;
  }
  // 7. The paths.
  while (_Paths.GetCount()) {
    KyrSubdPath* path = _Paths[_Paths.GetCount() - 1];
    _Paths.RemoveByIndex(_Paths.GetCount() - 1);
    if (path) {
      path->_Owner = nullptr;
      delete path;
    }
  }
}

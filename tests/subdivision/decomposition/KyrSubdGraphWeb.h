#pragma once

// A small graph fixture: model vertices numbered by the test, engine edge curves between them
// (each on a model edge of its own, orientation 1 against it, held by one test loop so that no
// bar removal destroys it), connectors recorded on the vertices, and bars laid by hand along the
// edges, as a face's loops and cuttings lay them.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrSubdBar.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConnector.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraph.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdPath.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace KyrSubdGraphTest {

/// The opposite of `bar` over its very edges, run the other way, interior and available.
inline KyrSubdBar* MakeTwin(KyrSubdBar* bar) {
  auto* twin = new KyrSubdBar;
  twin->SetConnector(bar->_EndConnector);
  twin->_EndConnector = bar->_StartConnector;
  twin->_IsUsed = KyrSubdBooleanFalse;
  twin->SetPosition(KyrSubdBooleanFalse);
  twin->_IsOnBoundary = KyrSubdBooleanFalse;
  bar->LinkOpposite(twin);
  bar->CopyEdgesToOpposite();
  return twin;
}

// An edge of a degenerate face that answers an intersection edge of its own and records the
// other edge it is handed; it lies on no face, so it has no p-curve. It adds no field, so the
// edge curves' pool fits it.
class DegeneratingCurve : public KyrSubdEdgeCurve {
 public:
  static KyrSubdEdge*& Given() {
    static KyrSubdEdge* given = nullptr;
    return given;
  }
  static KyrSubdIntersectionEdge*& Answer() {
    static KyrSubdIntersectionEdge* answer = nullptr;
    return answer;
  }
  KyrSubdIntersectionEdge* DegenerateFace(KyrSubdEdge*& edge) override {
    Given() = edge;
    edge = nullptr;
    return Answer();
  }
  KyrPCurve* RetrievePCurve() override { return nullptr; }
};
static_assert(sizeof(DegeneratingCurve) == sizeof(KyrSubdEdgeCurve));

class Web {
 public:
  explicit Web(KyrGeoFactory& factory)
      : factory_(factory),
        loop_(KyrTestModel::Make(factory, &KyrVqLoop::CreationOrx)->CastToLoop()) {
    KyrSubdBar::ResetNumbering();
    KyrSubdPath::ResetNumbering();
  }
  ~Web() {
    for (KyrSubdPath* path : keptPaths_) delete path;
    // Links between kept bars are cut first, so that no removal reaches a bar deleted before.
    const std::set<KyrSubdBar*> kept(keptBars_.begin(), keptBars_.end());
    for (KyrSubdBar* bar : keptBars_) {
      bar->_Previous = bar->_Next = nullptr;
      if (kept.count(bar->_Opposite)) bar->_Opposite = nullptr;
    }
    for (KyrSubdBar* bar : keptBars_) {
      bar->Remove(1);
      delete bar;
    }
    for (auto& edge : edges_) {
      edge->SetEdgeDomain(nullptr);
      edge->SetClass(nullptr);
    }
    for (auto& vertex : vertices_) vertex->SetClass(nullptr);
    for (auto& [index, vertex] : modelVertices_)
      if (vertex->GetGraphObject()) vertex->UnlinkGraphObject(nullptr);
    for (KyrSubdConnector* connector : freeConnectors_) delete connector;
  }

  /// Paths and bars that the fixture deletes at its end (paths first, then the bars, each
  /// removed from the graph).
  KyrSubdPath* Keep(KyrSubdPath* path) {
    keptPaths_.push_back(path);
    return path;
  }
  KyrSubdBar* Keep(KyrSubdBar* bar) {
    keptBars_.push_back(bar);
    return bar;
  }
  /// A kept path of kept bars through `corners`, in order, closed back to the first when
  /// `closed`.
  KyrSubdPath* Chain(const std::vector<int>& corners, bool closed) {
    KyrSubdPath* path = Keep(new KyrSubdPath);
    const std::size_t n = closed ? corners.size() : corners.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
      path->AddBar(Keep(Bar(corners[i], corners[(i + 1) % corners.size()])));
    return path;
  }

  /// The model vertex `i`, made on first use.
  KyrVqVertex* V(int i) {
    auto found = modelVertices_.find(i);
    if (found != modelVertices_.end()) return found->second;
    KyrVqVertex* vertex = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
    modelVertices_[i] = vertex;
    return vertex;
  }

  /// The connector of vertex `i`: the one the vertex records, else a new one recorded on it
  /// (owned by the fixture unless a graph lists it: see Adopt).
  KyrSubdConnector* C(int i) {
    if (auto* recorded = dynamic_cast<KyrSubdConnector*>(V(i)->GetGraphObject())) return recorded;
    auto* connector = new KyrSubdConnector;
    V(i)->LinkGraphObject(connector, 0);
    freeConnectors_.push_back(connector);
    return connector;
  }

  /// Hands the connectors made so far to `graph` (its `_Connectors` list, which Clean deletes).
  void Adopt(KyrSubdGraph& graph) {
    for (KyrSubdConnector* connector : freeConnectors_) graph._Connectors.Add(connector);
    freeConnectors_.clear();
  }

  /// A new engine edge curve from vertex `from` to vertex `to`, on a model edge of its own.
  KyrSubdEdgeCurve* E(int from, int to) {
    auto edge = std::make_unique<KyrSubdEdgeCurve>();
    auto start = std::make_unique<KyrSubdBoundingVertex>();
    auto end = std::make_unique<KyrSubdBoundingVertex>();
    start->SetClass(V(from));
    end->SetClass(V(to));
    edge->LinkStart(start.get());
    edge->LinkEnd(end.get());
    edge->SetClass(KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge());
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    edge->SetEdgeDomain(loop_);
    KyrSubdEdgeCurve* result = edge.get();
    vertices_.push_back(std::move(start));
    vertices_.push_back(std::move(end));
    edges_.push_back(std::move(edge));
    return result;
  }

  /// A new bar from connector `from` to connector `to` along a new edge (orientation 1),
  /// available, with the given classification flags.
  KyrSubdBar* Bar(int from, int to, KyrSubdBoolean exterior = KyrSubdBooleanTrue,
                  KyrSubdBoolean onBoundary = KyrSubdBooleanFalse) {
    auto* bar = new KyrSubdBar;
    bar->SetConnector(C(from));
    bar->_EndConnector = C(to);
    bar->_IsUsed = KyrSubdBooleanFalse;
    bar->SetPosition(exterior);
    bar->_IsOnBoundary = onBoundary;
    bar->SetEdge(E(from, to), 1);
    return bar;
  }

  /// The opposite of `bar` over its very edges, run the other way, interior.
  KyrSubdBar* Twin(KyrSubdBar* bar) { return MakeTwin(bar); }

  /// A closed path of exterior bars through the vertices `corners`, in order and back to the
  /// first, registered in `graph` when given.
  KyrSubdPath* Loop(const std::vector<int>& corners, KyrSubdGraph* graph = nullptr) {
    auto* path = new KyrSubdPath(graph);
    if (graph) graph->_Paths.Add(path);
    for (std::size_t i = 0; i < corners.size(); ++i)
      path->AddBar(Bar(corners[i], corners[(i + 1) % corners.size()]));
    return path;
  }

 private:
  KyrGeoFactory& factory_;
  KyrVqLoop* loop_;
  std::map<int, KyrVqVertex*> modelVertices_;
  std::vector<std::unique_ptr<KyrSubdBoundingVertex>> vertices_;
  std::vector<std::unique_ptr<KyrSubdEdgeCurve>> edges_;
  std::vector<KyrSubdConnector*> freeConnectors_;
  std::vector<KyrSubdPath*> keptPaths_;
  std::vector<KyrSubdBar*> keptBars_;
};

}  // namespace KyrSubdGraphTest

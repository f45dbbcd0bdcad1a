// The engine's joins of the compatible road of two bodies without volume domain: the body
// intersection that turns the pieces of the simplified compatible into the shells, wires and
// vertices in volume of the intersection, and the merging of the shells it makes along their
// shared edges.

#include "KyrSubdIntersectBodies.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayEdgePP.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayInt.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVolume.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqWire.h"

int Get_BOO_Versionning_OrxLevel(const char* name);

namespace {

constexpr const char* kSource = "KyrSubdIntersectBodies";

[[noreturn]] void Abort(int line) { throw *KyrSubdInternalError(0x2000d).Setup(kSource, line); }

// An ordered set of model cells: the order of first insertion, each cell once.
template <class Cell>
class OrderedCells {
 public:
  bool Add(Cell* cell) {
    if (!cell || !members_.insert(cell).second) return false;
    order_.push_back(cell);
    return true;
  }
  bool Has(Cell* cell) const { return members_.count(cell) != 0; }
  void Remove(Cell* cell) {
    if (members_.erase(cell)) order_.erase(std::find(order_.begin(), order_.end(), cell));
  }
  const std::vector<Cell*>& Items() const { return order_; }

 private:
  std::vector<Cell*> order_;
  std::unordered_set<Cell*> members_;
};

// The faces, edges and vertices that bound a multi-volume: those of the shells of its volumes,
// of its free shells and of its wires, and its free vertices.
struct Boundary {
  OrderedCells<KyrVqCell> faces, edges, vertices;
};

void AddCellsOf(KyrVqTopology* topology, Boundary& boundary) {
  if (!topology) Abort(__LINE__);
  for (short dimension : {2, 1, 0}) {
    KyrListPtrKyrCell cells;
    topology->GetAllCells(cells, dimension);
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
      if (!cell) Abort(__LINE__);
      (dimension == 2   ? boundary.faces
       : dimension == 1 ? boundary.edges
                        : boundary.vertices)
          .Add(cell);
    }
  }
}

Boundary BoundaryOf(KyrSubdMultiVolume* mv) {
  Boundary boundary;
  if (!mv) return boundary;
  KyrSubdArrayVolumeP& volumes = mv->GetVolumes();
  for (int i = 0; i < volumes.GetCount(); ++i) {
    if (!volumes[i]) Abort(__LINE__);
    KyrVqLocatedDomains* domains = volumes[i]->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) AddCellsOf((*domains)[d], boundary);
  }
  KyrSubdArrayVqShellP& shells = mv->GetShells();
  for (int i = 0; i < shells.GetCount(); ++i) AddCellsOf(shells[i], boundary);
  KyrSubdArrayVqWireP& wires = mv->GetWires();
  for (int i = 0; i < wires.GetCount(); ++i) AddCellsOf(wires[i], boundary);
  KyrSubdArrayVqVertexP& vertices = mv->GetVertices();
  for (int i = 0; i < vertices.GetCount(); ++i) {
    if (!vertices[i]) Abort(__LINE__);
    boundary.vertices.Add(vertices[i]);
  }
  return boundary;
}

// The first multi-volume of `pieces`, null for an empty array.
KyrSubdMultiVolume* FirstOf(KyrSubdArrayOccurenceP& pieces) {
  if (pieces.GetCount() == 0) return nullptr;
  auto* mv = dynamic_cast<KyrSubdMultiVolume*>(pieces[0]);
  if (!mv) Abort(__LINE__);
  return mv;
}

KyrVqEdge* AsEdge(KyrVqCell* cell) { return cell ? cell->CastToEdge() : nullptr; }

void VerticesOf(KyrVqEdge* edge, KyrVqVertex*& first, KyrVqVertex*& second) {
  first = second = nullptr;
  edge->GetVerticesImpl(&first, &second);
  if (!first || !second) Abort(__LINE__);
}

template <class Domain>
KyrDomain* DomainItf(Domain* domain) {
  auto* itf = domain ? dynamic_cast<KyrDomain*>(domain->GetInterface()) : nullptr;
  if (!itf) Abort(__LINE__);
  return itf;
}

KyrCell* CellItf(KyrVqCell* cell) {
  auto* itf = cell ? dynamic_cast<KyrCell*>(cell->GetInterface()) : nullptr;
  if (!itf) Abort(__LINE__);
  return itf;
}

// The result edges (in `marked`) met at `vertex` through its bounding-vertex occurrences, other
// than `current` and `start`, without repeats, at most two.
std::vector<KyrVqEdge*> EdgesAt(KyrVqVertex* vertex, KyrVqEdge* current, KyrVqEdge* start,
                                const OrderedCells<KyrVqCell>& marked) {
  std::vector<KyrVqEdge*> found;
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int k = 0; k < occurrences.GetCount() && found.size() < 2; ++k) {
    KyrSubdVertex* occurrence = occurrences[k];
    KyrSubdBoundingVertex* bounding = occurrence ? occurrence->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    KyrVqEdge* model = edge ? AsEdge(edge->GetClass()) : nullptr;
    if (!model || model == current || model == start || !marked.Has(model)) continue;
    if (std::find(found.begin(), found.end(), model) == found.end()) found.push_back(model);
  }
  return found;
}

// The chain that continues `start` through its end vertex `through`.
std::vector<KyrVqEdge*> ChainFrom(KyrVqEdge* start, KyrVqVertex* through,
                                  const OrderedCells<KyrVqCell>& marked) {
  std::vector<KyrVqEdge*> chain;
  KyrVqEdge* current = start;
  KyrVqVertex* vertex = through;
  const std::size_t limit = marked.Items().size();
  while (chain.size() <= limit) {
    std::vector<KyrVqEdge*> next = EdgesAt(vertex, current, start, marked);
    if (next.size() != 1) break;
    KyrVqEdge* edge = next[0];
    chain.push_back(edge);
    KyrVqVertex* a = nullptr;
    KyrVqVertex* b = nullptr;
    VerticesOf(edge, a, b);
    if (a == vertex && b == vertex) break;
    vertex = a == vertex ? b : a;
    current = edge;
  }
  return chain;
}

int ChainOrientLevel() {
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("BuildBodyIntersectionChainOrientWire");
    return forced != -2 ? forced : KyrOrxVersionLevel_BuildBodyIntersectionChainOrientWire;
  }();
  return level;
}

// The relative orientation of the faces of two bounding edges along their edge: the product of
// their sides, 2 when either is undetermined.
int RelativeOrientation(KyrSubdBoundingEdge* first, KyrSubdBoundingEdge* second) {
  auto side = [](KyrSubdBoundingEdge* edge) {
    const KyrSubdBoolean left = edge->IsLeft();
    return left == KyrSubdBooleanTrue ? 1 : left == KyrSubdBooleanFalse ? -1 : 2;
  };
  const int a = side(first);
  const int b = side(second);
  return a == 2 || b == 2 ? 2 : a * b;
}

}  // namespace

std::vector<KyrSubdEdgeShells> KyrSubdMapEdgesToShells(const std::vector<KyrVqShell*>& shells,
                                                       const std::vector<KyrVqEdge*>& edges) {
  std::unordered_set<KyrVqShell*> given(shells.begin(), shells.end());
  std::unordered_set<KyrVqEdge*> seen;
  std::vector<KyrSubdEdgeShells> map;
  for (KyrVqEdge* edge : edges) {
    if (!edge) Abort(__LINE__);
    if (!seen.insert(edge).second) continue;
    KyrSubdEdgeShells entry{edge, {}, {}};
    KyrSubdArrayMemEdgeP& occurrences = edge->GetSubdEdges();
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrSubdEdge* occurrence = occurrences[k];
      if (!KyrSubdOccurence::IsLive(occurrence) || !occurrence->CastToEdgeCurve()) continue;
      KyrSubdBoundingEdge* use = occurrence->CastToEdgeCurve();
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      occurrence->RetrieveShells(first, second);
      for (KyrVqShell* shell : {first, second}) {
        if (!shell || !given.count(shell)) continue;
        entry.shells.push_back(shell);
        entry.uses.push_back(use);
      }
    }
    if (entry.shells.size() >= 2) map.push_back(entry);
  }
  return map;
}

void KyrSubdMergeShellsAlongEdges(KyrGeoFactory* factory, KyrVqBody* body,
                                  const std::vector<KyrVqEdge*>& edges) {
  if (!factory || !body) Abort(__LINE__);
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  try {
    KyrListPtrKyrDomain domains;
    body->GetAllDomains(2, 3, domains);
    std::vector<KyrVqShell*> shells;
    for (int i = 1; i <= domains.Size(); ++i) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]);
      if (KyrVqShell* shell = domain ? domain->CastToShell() : nullptr) shells.push_back(shell);
    }
    std::vector<KyrSubdEdgeShells> map = KyrSubdMapEdgesToShells(shells, edges);
    std::vector<bool> handled(map.size(), false);
    std::vector<KyrVqShell*> merged;
    for (;;) {
      // The next pair: the first edge left between exactly two shells.
      std::size_t at = 0;
      while (at < map.size() && (handled[at] || map[at].shells.size() != 2)) ++at;
      if (at == map.size()) break;
      handled[at] = true;
      KyrVqShell* a = map[at].shells[0];
      KyrVqShell* b = map[at].shells[1];
      if (a == b) continue;
      const int p = RelativeOrientation(map[at].uses[0], map[at].uses[1]);
      bool conflict = false;
      for (std::size_t k = 0; k < map.size(); ++k) {
        if (handled[k]) continue;
        const std::vector<KyrVqShell*>& around = map[k].shells;
        if (around.size() == 2 &&
            ((around[0] == a && around[1] == b) || (around[0] == b && around[1] == a))) {
          handled[k] = true;
          if (RelativeOrientation(map[k].uses[0], map[k].uses[1]) != p) conflict = true;
        } else if (around.size() >= 3) {
          int count = 0;
          for (KyrVqShell* shell : around) count += shell == a || shell == b ? 1 : 0;
          if (count > 1) conflict = true;
        }
      }
      if (conflict) continue;
      if (p != 1 && p != -1) Abort(__LINE__);
      for (int i = 1; i <= b->GetNbCellUses(); ++i) {
        short orientation = 1;
        KyrCell* cell = b->GetCell(i, &orientation);
        if (!cell) Abort(__LINE__);
        a->AddCell(cell, static_cast<short>(p == 1 ? -orientation : orientation));
      }
      merged.push_back(b);
      for (KyrSubdEdgeShells& entry : map)
        std::replace(entry.shells.begin(), entry.shells.end(), b, a);
    }
    for (KyrVqShell* shell : merged) {
      body->RemoveDomainImpl(shell, 1);
    }
    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, __LINE__);
    throw;
  }
}

void KyrSubdBuildBodyIntersection(KyrSubdArrayOccurenceP& first, KyrSubdArrayOccurenceP& second,
                                  KyrSubdArrayOccurenceP& third) {
  if (first.GetCount() == 0 && second.GetCount() == 0 && third.GetCount() == 0) Abort(__LINE__);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqBody* body = parameters ? parameters->_ContainerBody : nullptr;
  if (!body) Abort(__LINE__);
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  KyrSubdArrayOccurenceP* running = parameters->_CurrentOccurences;

  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrVqShell* lastShell = nullptr;
  KyrVqWire* firstWire = nullptr;
  KyrVqWire* lastWire = nullptr;
  KyrVqVertexInVolume* lastVertex = nullptr;
  try {
    // 2. The vertices of the isolated intersection vertices.
    OrderedCells<KyrVqVertex> isolated;
    for (int i = 0; running && i < running->GetCount(); ++i) {
      KyrSubdOccurence* occurrence = (*running)[i];
      if (!KyrSubdOccurence::IsLive(occurrence) || occurrence->IsIV() != KyrSubdBooleanTrue)
        continue;
      KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex();
      KyrVqDomain* domain = vertex ? vertex->BuildPointCellInFaceOrVolume(body, -1, -1) : nullptr;
      if (!domain) continue;
      if (!domain->CastToVertexInFace() && !domain->CastToVertexInVolume()) continue;
      KyrVqCell* held = domain->GetCellImpl(1);
      isolated.Add(held ? held->CastToVertex() : nullptr);
    }

    // 3.-5. The boundaries of the three pieces; what bounds the shared piece is in the result.
    KyrSubdMultiVolume* m1 = FirstOf(first);
    KyrSubdMultiVolume* m2 = FirstOf(second);
    KyrSubdMultiVolume* m3 = FirstOf(third);
    Boundary b1 = BoundaryOf(m1);
    Boundary b2 = BoundaryOf(m2);
    Boundary b3 = BoundaryOf(m3);
    OrderedCells<KyrVqEdge> resultEdges;
    OrderedCells<KyrVqVertex> resultVertices;
    OrderedCells<KyrVqCell> onFirst;
    for (const Boundary* b : {&b1})
      for (const auto* set : {&b->edges, &b->vertices})
        for (KyrVqCell* cell : set->Items()) onFirst.Add(cell);
    if (m3) {
      KyrSubdArrayOccurenceP volumes(4);
      KyrSubdArrayVolumeP& held = m3->GetVolumes();
      for (int i = 0; i < held.GetCount(); ++i) volumes.Add(held[i]);
      m3->PropagateManifolds(nullptr, &volumes);
    }
    // A cell taken into the result leaves the first operand's marks: it is no common cell.
    auto take = [&](const Boundary& cells) {
      for (KyrVqCell* cell : cells.edges.Items()) {
        resultEdges.Add(AsEdge(cell));
        onFirst.Remove(cell);
      }
      for (KyrVqCell* cell : cells.vertices.Items()) {
        resultVertices.Add(cell->CastToVertex());
        onFirst.Remove(cell);
      }
    };
    take(b3);

    // 6. The kept skins of the first and second pieces become shells of the result.
    KyrSubdArrayIntersectionSkinP shared(4), skins(4);
    if (m3) m3->RetrieveIS(shared);
    if (m1) m1->RetrieveIS(skins);
    if (m2) m2->RetrieveIS(skins);
    std::unordered_set<KyrSubdIntersectionSkin*> done;
    std::vector<KyrSubdIntersectionSkin*> merging;
    for (int i = 0; i < shared.GetCount(); ++i) {
      done.insert(shared[i]);
      merging.push_back(shared[i]);
    }
    for (int i = 0; i < skins.GetCount(); ++i) {
      KyrSubdIntersectionSkin* skin = skins[i];
      if (!skin) Abort(__LINE__);
      if (!done.insert(skin).second) continue;
      const KyrSubdPosition position = skin->GetPosition();
      if (position != KyrSubdPositionIn && position != KyrSubdPositionBoundary) continue;
      merging.push_back(skin);
      KyrVqShell* shell = body->CreateShellInContainer(3);
      if (!shell) Abort(__LINE__);
      lastShell = shell;
      body->AddDomain(DomainItf(shell), 3);
      skin->LinkFacesToShell(shell, KyrSubdBooleanTrue);
      Boundary made;
      AddCellsOf(shell, made);
      take(made);
    }

    // 7. The edges and vertices that bound both operands.
    std::vector<KyrVqEdge*> wireEdges;
    OrderedCells<KyrVqVertex> inVolume;
    for (const auto* set : {&b2.edges, &b2.vertices}) {
      for (KyrVqCell* cell : set->Items()) {
        if (!onFirst.Has(cell)) continue;
        if (KyrVqEdge* edge = AsEdge(cell)) {
          resultEdges.Add(edge);
          if (std::find(wireEdges.begin(), wireEdges.end(), edge) == wireEdges.end())
            wireEdges.push_back(edge);
          // Its vertices are wire vertices from now on, never vertices in volume.
          KyrVqVertex* a = nullptr;
          KyrVqVertex* b = nullptr;
          VerticesOf(edge, a, b);
          for (KyrVqVertex* end : {a, b}) {
            resultVertices.Add(end);
            onFirst.Remove(end);
          }
        } else if (KyrVqVertex* vertex = cell->CastToVertex()) {
          inVolume.Add(vertex);
          resultVertices.Add(vertex);
        }
      }
    }
    // 8. The isolated intersection vertices that no result cell holds stand alone.
    for (KyrVqVertex* vertex : isolated.Items())
      if (!resultVertices.Has(vertex)) inVolume.Add(vertex);
    OrderedCells<KyrVqVertex> alone = inVolume;

    // 9. The free wire edges of one operand that lie in or on a volume of the other.
    auto keepFreeEdges = [&](KyrSubdMultiVolume* wires, std::vector<KyrSubdMultiVolume*> solids) {
      if (!wires) return;
      KyrSubdArrayVqWireP& held = wires->GetWires();
      for (int w = 0; w < held.GetCount(); ++w) {
        if (!held[w]) Abort(__LINE__);
        KyrSubdArrayBoundingEdgeP uses(4);
        held[w]->ComputeEdges(&uses);
        for (int k = 0; k < uses.GetCount(); ++k) {
          KyrSubdBoundingEdge* use = uses[k];
          KyrVqEdge* edge = use ? AsEdge(use->GetClass()) : nullptr;
          if (!edge) Abort(__LINE__);
          if (resultEdges.Has(edge)) continue;
          KyrSubdArrayEdgeCurveP faces(2);
          edge->RetrieveFaceBoundaries(&faces);
          if (faces.GetCount() > 0) continue;
          KyrMathPoint middle;
          use->EvaluateGeometricalMiddle(0.5, middle);
          bool inside = false;
          for (KyrSubdMultiVolume* solid : solids) {
            if (!solid) continue;
            KyrSubdArrayVolumeP& volumes = solid->GetVolumes();
            for (int v = 0; v < volumes.GetCount() && !inside; ++v) {
              if (!volumes[v]) Abort(__LINE__);
              const KyrSubdPosition position = volumes[v]->CalculatePosition(middle);
              inside = position == KyrSubdPositionIn || position == KyrSubdPositionBoundary;
            }
            if (inside) break;
          }
          if (!inside) continue;
          resultEdges.Add(edge);
          wireEdges.push_back(edge);
          KyrVqVertex* a = nullptr;
          KyrVqVertex* b = nullptr;
          VerticesOf(edge, a, b);
          for (KyrVqVertex* end : {a, b}) {
            resultVertices.Add(end);
            alone.Remove(end);
          }
        }
      }
    };
    keepFreeEdges(m2, {m1, m3});
    keepFreeEdges(m1, {m2, m3});

    // 10.-11. The chains of result edges that continue each wire edge at both ends.
    OrderedCells<KyrVqCell> marked;
    for (KyrVqEdge* edge : resultEdges.Items()) marked.Add(edge);
    std::vector<std::vector<KyrVqEdge*>> before(wireEdges.size()), after(wireEdges.size());
    for (std::size_t i = 0; i < wireEdges.size(); ++i) {
      KyrVqVertex* a = nullptr;
      KyrVqVertex* b = nullptr;
      VerticesOf(wireEdges[i], a, b);
      before[i] = ChainFrom(wireEdges[i], a, marked);
      after[i] = ChainFrom(wireEdges[i], b, marked);
    }

    // 12. The wires: each unused wire edge with its chains, an edge used already closing the
    // wire on that side. Each edge runs on from the vertex where the wire reached it.
    const int level = configuration ? configuration->GetOrxLevel("BuildBodyIntersection") : 0;
    const bool orientByChain = level >= ChainOrientLevel();
    auto newWire = [&]() {
      KyrVqWire* wire = body->CreateWireInContainer();
      if (!wire) Abort(__LINE__);
      if (!firstWire) firstWire = wire;
      lastWire = wire;
      body->AddDomain(DomainItf(wire), 3);
      return wire;
    };
    for (std::size_t i = 0; i < wireEdges.size(); ++i) {
      KyrVqEdge* e = wireEdges[i];
      if (!marked.Has(e)) continue;
      KyrVqWire* wire = newWire();
      wire->AddCell(CellItf(e), 1);
      marked.Remove(e);
      KyrVqVertex* head = nullptr;
      KyrVqVertex* tail = nullptr;
      VerticesOf(e, head, tail);
      // An edge of a chain goes on the wire being grown at `end` (0 its start, 1 its end); an
      // edge used already closes that wire, and the next unused edge starts a new one.
      KyrVqWire* current = wire;
      bool open = true;
      const auto place = [&](KyrVqEdge* f, short orientation, int end) {
        if (!marked.Has(f)) {
          open = false;
          return;
        }
        if (!open) {
          current = newWire();
          open = true;
        }
        current->InsertEdge(static_cast<KyrEdge*>(CellItf(f)), 1, orientation, end);
        marked.Remove(f);
      };
      // Backward: each edge of the chain ends where the wire starts.
      KyrVqVertex* walk = head;
      for (KyrVqEdge* f : before[i]) {
        KyrVqVertex* a = nullptr;
        KyrVqVertex* b = nullptr;
        VerticesOf(f, a, b);
        const short orientation = b == walk ? 1 : -1;
        walk = orientation == 1 ? a : b;
        place(f, orientation, 0);
      }
      // Forward: each edge of the chain starts where the wire ends. Below the chain-orientation
      // level the orientation alternates from -1 on, whatever the edges' directions.
      current = wire;
      open = true;
      walk = tail;
      short o = -1;
      for (KyrVqEdge* f : after[i]) {
        KyrVqVertex* a = nullptr;
        KyrVqVertex* b = nullptr;
        VerticesOf(f, a, b);
        short orientation;
        if (orientByChain) {
          orientation = a == walk ? 1 : -1;
          walk = orientation == 1 ? b : a;
        } else {
          const bool along = (a == walk && o == 1) || (b == walk && o == -1);
          walk = along ? b : a;
          if (along) o = static_cast<short>(-o);
          orientation = o;
        }
        place(f, orientation, 1);
      }
    }

    // 13. The vertices that stand alone.
    for (KyrVqVertex* vertex : alone.Items()) {
      KyrVqVertexInVolume* domain = body->CreateVertexInVolumeInContainer();
      if (!domain) Abort(__LINE__);
      lastVertex = domain;
      domain->AddCell(CellItf(vertex), 1);
      body->AddDomain(DomainItf(domain), 3);
    }

    // 14. The shells of the skins meet along the edges of their scars.
    std::vector<KyrVqEdge*> scars;
    for (KyrSubdIntersectionSkin* skin : merging) {
      KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
      for (int k = 0; k < scar.GetCount(); ++k)
        if (KyrVqEdge* edge = scar[k] ? AsEdge(scar[k]->GetClass()) : nullptr)
          scars.push_back(edge);
    }
    KyrSubdMergeShellsAlongEdges(body->GetFactory(), body, scars);

    session->SubdCleaner(nullptr);
    delete session;
  } catch (KyrError& error) {
    session->SubdCleaner(&error);
    delete session;
    KyrOrxContainer* container = body->GetContainer();
    if (container) {
      for (KyrOrxObject* made : std::initializer_list<KyrOrxObject*>{
               lastShell, firstWire, lastWire != firstWire ? lastWire : nullptr, lastVertex})
        if (made) container->Remove(made);
    }
    if (!KyrTopObjInternalError::IsNotYetBuilt(error)) error.SetSource(kSource, __LINE__);
    throw;
  }
}

void KyrSubdIntersectBodies(KyrSubdArrayOccurenceP& a, KyrSubdArrayOccurenceP& b,
                            KyrSubdArrayOccurenceP& c) {
  KyrSubdBuildBodyIntersection(a, b, c);
}

// The cells gathered in one body cut each other: the intersection occurrences of the run (the
// work array) are cleaned, their scars completed and closed on free edges, the dangling chains
// dropped, and the chains built into wires of the body, as the shell and wire intersections do.
void KyrSubdIntersectKernel(KyrVqBody* body, KyrSubdArrayOccurenceP* work, int& count) {
  count = 0;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!body || !parameters || !parameters->_SoftwareConfiguration)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayArrayEdgePP chains(3);
  KyrSubdArrayInt branchEnds(3);
  KyrSubdArrayVqVertexP startDeadEnds(5);
  KyrSubdArrayVqVertexP endDeadEnds(5);
  struct FreeChains {
    KyrSubdArrayArrayEdgePP& chains;
    ~FreeChains() {
      for (int i = 0; i < chains.GetCount(); ++i) delete chains[i];
    }
  } freeChains{chains};
  KyrSubdIntersectWiresAndShells(body, KyrSubdBooleanTrue, 1, KyrSubdBooleanFalse, 0, work, &count,
                                 &chains, &branchEnds, &startDeadEnds, &endDeadEnds, 1);
}

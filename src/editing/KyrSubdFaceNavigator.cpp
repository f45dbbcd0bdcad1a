// The face navigator: a private table of upward links from a chosen set of faces down to their
// loops, edges and vertices, built once by a downward scan, then walked upward.

#include "KyrSubdFaceNavigator.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "HashTableAssocUpwardLinks.h"
#include "KyrCell.h"
#include "KyrGeometry.h"
#include "KyrLoopsOfFace.h"
#include "KyrOrxFatal.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPCurve.h"
#include "KyrScanTopo.h"
#include "KyrSubdInternalError.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

constexpr unsigned kPCurveType = 0x3700003u;
constexpr unsigned short kAnyDimension = 65535;

// Being noreturn, this lets callers use a value right after testing it, with no else branch.
[[noreturn]] void Misuse() { KyrSubdBlockThrowInternalError(0x2000d); }

// The model topology an object is, through the objects' own cast (no run-time type search).
KyrVqTopology* AsTopology(KyrOrxObject* object) {
  return object ? object->CastToKyrVqTopology() : nullptr;
}

// The links of `key`, checked: every link must lead to an upper object.
const HashTableAssocUpwardLinks::LinkList* CheckedLinks(const HashTableAssocUpwardLinks& links,
                                                        const KyrOrxObject* key,
                                                        const char* missingUpper) {
  // The whole list is checked before it is handed out, so callers can follow link.upper without
  // testing it. A key without links gives null, which callers take as the top of the walk and not
  // as an error.
  const HashTableAssocUpwardLinks::LinkList* list = links.GetLinks(key);
  if (list)
    for (const HashTableAssocUpwardLinks::Link& link : *list)
      if (!link.upper) KyrOrxFatalError(missingUpper);
  return list;
}

// The last link of `edge` up to a loop of `face`; null when `edge` is null or none leads there.
const HashTableAssocUpwardLinks::Link* LastLinkToLoopOf(const HashTableAssocUpwardLinks& links,
                                                        KyrVqEdge* edge, KyrVqCell* face) {
  // There is no break on a match, so a later link replaces an earlier one. If an edge has two
  // links to loops of the face, with codes 1 and then -1, the link with -1 is returned. The
  // pointer leads into the link table itself, not to a copy.
  const HashTableAssocUpwardLinks::Link* found = nullptr;
  const auto* list = edge ? CheckedLinks(links, edge, "AssertionFailed:Upward") : nullptr;
  if (!list) return found;
  for (const HashTableAssocUpwardLinks::Link& link : *list) {
    KyrVqTopology* upper = AsTopology(link.upper);
    if (!upper || !upper->CastToLoop()) continue;
    // Edges are linked to loops and loops to faces, so the face is found two levels up.
    const auto* above = CheckedLinks(links, link.upper, "AssertionFailed:UpwardOfUpward");
    if (!above) continue;
    for (const HashTableAssocUpwardLinks::Link& loopLink : *above)
      if (loopLink.upper == face) found = &link;
  }
  return found;
}

// The vertex at which the use of `edge` with `orientation` starts (at = 1) or ends (at = -1) in
// its domain's direction.
KyrVqVertex* VertexOfUse(KyrVqEdge* edge, short orientation, int at) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  // Orientation 1 gives the start for at = 1 and the end for at = -1; orientation -1 swaps them. A
  // value other than -1, such as the initial 2 used by the callers, counts as forward.
  return (orientation == -1) == (at == 1) ? end : start;
}

}  // namespace

// The scan that records the navigator's links while it descends from the root or from the
// cells of the table.
class KyrSubdFaceNavigator::Scan : public KyrScanTopo {
 public:
  // This binds a reference to *navigator.upward_, so the link table must be allocated before a
  // Scan is constructed.
  Scan(KyrSubdFaceNavigator& navigator, int estimatedSize)
      : KyrScanTopo(estimatedSize), navigator_(navigator), links_(*navigator.upward_) {}

 protected:
  // The excluded table is not consulted here. Excluded faces still get their links, which is why
  // AddExcludedCell can be called after Build without rebuilding anything.
  bool InTable(KyrVqTopology* cell) const { return navigator_.cells_.Locate(cell) != nullptr; }

  bool AcceptCell(KyrVqTopology* cell) override {
    if (cell->CastToFace()) return InTable(cell);
    return true;
  }
  bool AcceptDomainOfCell(KyrVqTopology* cell, KyrVqDomain* domain, short location) override {
    if (cell->CastToFace() && domain->CastToLoop()) links_.AddLink(domain, cell, location);
    return true;
  }
  // Edge domains other than loops are refused, so the links recorded for an edge lead to loops.
  bool AcceptEdgeDomain(KyrVqEdgeDomain* domain) override { return domain->CastToLoop(); }
  bool AcceptEdgeOfLoop(KyrVqLoop* loop, KyrVqEdge* edge, short side,
                        KyrGeometry* geometry) override {
    // The geometry of the use is stored as the link's other object, where GetPCurveOnFace later
    // reads it.
    links_.AddLink(edge, loop, side, geometry);
    return true;
  }
  bool AcceptVertexOfEdge(KyrVqEdge* edge, KyrVqVertex* vertex, short end, KyrOrxObject*) override {
    // The link has to be recorded before the refusal below: vertices are the lowest level of the
    // table, and nothing beneath them is needed.
    links_.AddLink(vertex, edge, end);
    return false;
  }
  bool AcceptFaceOfShell(KyrVqShell* shell, KyrVqFace* face, short orientation) override {
    // This test comes before AddLink, so a shell holding faces outside the cells table leaves no
    // link from them.
    if (!InTable(face)) return false;
    links_.AddLink(face, shell, orientation);
    return true;
  }
  bool AcceptVertexOfVertexInFace(KyrVqVertexInFace* domain, KyrVqVertex* vertex) override {
    links_.AddLink(vertex, domain, HashTableAssocUpwardLinks::kNoLinkCode);
    return false;
  }
  bool AcceptVertexInVolume(KyrVqVertexInVolume*) override { return false; }

 private:
  KyrSubdFaceNavigator& navigator_;
  HashTableAssocUpwardLinks& links_;
};

KyrSubdFaceNavigator::KyrSubdFaceNavigator(int estimatedSize)
    : cells_(2 * estimatedSize), excluded_(2 * estimatedSize) {}

// A root sets where the scan starts, not which faces are taken: Scan refuses faces missing from
// the cells table, so they must still be entered with AddCell or AddCells.
KyrSubdFaceNavigator::KyrSubdFaceNavigator(KyrTopology* root, int estimatedSize)
    : cells_(2 * estimatedSize),
      excluded_(2 * estimatedSize),
      root_(root ? KyrOrxTopologyImpl::GetImplementVqTopology(root) : nullptr) {}

KyrSubdFaceNavigator::~KyrSubdFaceNavigator() {
  delete countCache_;
  delete upward_;
}

void KyrSubdFaceNavigator::AddCell(KyrCell* cell) {
  KyrVqCell* impl = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!impl) Misuse();
  // Cells must be entered before Build and before GetNbFacesAndEdges, because neither the links
  // nor the cached count is recomputed afterwards.
  cells_.Insert(impl);
}

void KyrSubdFaceNavigator::AddCells(const KyrOrxHashTableWithAssoc& cells) {
  for (int i = 0; i < cells.Size(); ++i)
    if (auto* cell = static_cast<KyrCell*>(cells.GetKey(i)))
      if (KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell)) cells_.Insert(impl);
}

void KyrSubdFaceNavigator::AddExcludedCell(KyrVqCell* cell) {
  if (cell) excluded_.Insert(cell);
}

void KyrSubdFaceNavigator::Build() {
  if (upward_) Misuse();
  // The table must exist before the Scan below, which keeps a reference to it. With 12 cells it is
  // sized for 120 and the scan for 24; with no cells the scan falls back to 31.
  upward_ = new HashTableAssocUpwardLinks(10 * cells_.Size());
  Scan scan(*this, cells_.Size() > 0 ? 2 * cells_.Size() : 31);
  if (root_) {
    scan.AddVqCell(root_);
  } else {
    for (int i = 0; i < cells_.Size(); ++i)
      scan.AddVqCell(static_cast<KyrVqTopology*>(static_cast<KyrVqCell*>(cells_.Get(i))));
  }
  // The links are recorded by the Accept callbacks during this call; until it returns the table is
  // incomplete, although Links() already accepts it.
  scan.Run();
}

void KyrSubdFaceNavigator::DumpUpwardLinks(KyrOrxOutput& out) const {
  if (upward_) upward_->Dump(out);
}

const HashTableAssocUpwardLinks& KyrSubdFaceNavigator::Links() const {
  if (!upward_) Misuse();
  return *upward_;
}

bool KyrSubdFaceNavigator::IsInside(KyrCell* cell) const {
  if (!cell || !upward_) return false;
  KyrVqCell* impl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  return impl && upward_->Locate(impl) != nullptr;
}

bool KyrSubdFaceNavigator::IsKept(KyrVqCell* cell) const {
  // Both tables are read at the time of the call, so excluding a cell takes effect on the next
  // query.
  return cell && cells_.Locate(cell) && !excluded_.Locate(cell);
}

// Breadth-first walk up the links from `start`, each object once. With `stopAtFaces` only the
// faces reached are appended (and not walked further); otherwise every cell met, the start
// included, that passes the kept and dimension filters.
template <class Reached>
void KyrSubdFaceNavigator::Walk(KyrVqCell* start, bool stopAtFaces, Reached& reached,
                                unsigned char keptOnly, unsigned short dimension) {
  const HashTableAssocUpwardLinks& links = Links();
  // The queue keeps every object it was given, so it is also the set of objects met: searched
  // in place while the walk is small, through a hash set once it grows.
  constexpr size_t kSmallWalk = 32;
  // Queue and set are members shared by all walks of this navigator, so two walks must not
  // overlap: `reached` must not start another walk, and concurrent queries would overwrite each
  // other's queue.
  std::vector<KyrOrxObject*>& queue = walkQueue_;
  std::unordered_set<const KyrOrxObject*>& seen = walkSeen_;
  queue.clear();
  seen.clear();
  // Queuing the start first also marks it as met, so a link leading back to it would not queue it
  // again.
  queue.push_back(start);
  auto firstMeeting = [&](KyrOrxObject* object) {
    // While the queue holds up to 31 objects it is searched directly. At 32 the set is still empty
    // and is filled from the whole queue, then kept up to date by its own insertions. This relies
    // on the caller queuing every object for which the answer is true.
    if (queue.size() < kSmallWalk)
      return std::find(queue.begin(), queue.end(), object) == queue.end();
    if (seen.empty()) seen.insert(queue.begin(), queue.end());
    return seen.insert(object).second;
  };
  // The queue grows inside the loop and may reallocate, so it is walked by index with its size
  // read again at every step, and the object is copied out first.
  for (size_t head = 0; head < queue.size(); ++head) {
    KyrOrxObject* object = queue[head];
    KyrVqTopology* topology = AsTopology(object);
    // Domains such as loops and shells are passed through but not reported. Excluding them and
    // bodies is also what permits the cast to KyrVqCell below.
    if (topology && !topology->IsDomain() && !topology->IsBody()) {
      auto* cell = static_cast<KyrVqCell*>(topology);
      if (stopAtFaces) {
        if (topology->CastToFace()) {
          reached.push_back(cell);
          // Skipping the links of a face keeps the walk from climbing on to its shells.
          continue;
        }
      } else if ((!keptOnly || IsKept(cell)) &&
                 (dimension == kAnyDimension || topology->GetDimension() == dimension)) {
        // The filters decide what is reported, not where the walk goes: an edge that is not kept
        // still leads up to the kept faces above it.
        reached.push_back(cell);
      }
    }
    if (const auto* list = CheckedLinks(links, object, "AssertionFailed:Upward"))
      for (const HashTableAssocUpwardLinks::Link& link : *list)
        if (firstMeeting(link.upper)) queue.push_back(link.upper);
  }
}

namespace {

// The navigator's list of cells as the walk fills it.
struct AppendToList {
  KyrListPtrKyrVqCell& list;
  // Provides the push_back that Walk calls, so the same template also accepts the std::vector used
  // in GetNeighbours.
  void push_back(KyrVqCell* cell) { list.Append(cell); }
};

}  // namespace

int KyrSubdFaceNavigator::CollectFaces(KyrVqCell* cell, KyrListPtrKyrVqCell& faces) {
  const HashTableAssocUpwardLinks& links = Links();
  if (!cell || cell->GetDimension() > 1) return 0;
  AppendToList reached{faces};
  Walk(cell, true, reached, 0, kAnyDimension);
  // The answer concerns the links of `cell`, not the faces found: a vertex linked to an edge that
  // has no loop in the table gives 1 with nothing appended.
  return links.GetLinks(cell) ? 1 : 0;
}

void KyrSubdFaceNavigator::CollectUpperCells(KyrVqCell* start, KyrListPtrKyrVqCell& cells,
                                             unsigned char keptOnly, unsigned short dimension) {
  // Called for its check alone, so that a query before Build fails even with a null start.
  Links();
  if (!start) return;
  AppendToList reached{cells};
  Walk(start, false, reached, keptOnly, dimension);
}

short KyrSubdFaceNavigator::GetOrientationInFace(KyrVqEdge* edge, KyrVqCell* face) {
  const HashTableAssocUpwardLinks::Link* link = LastLinkToLoopOf(Links(), edge, face);
  return link ? static_cast<short>(link->code) : 2;
}

short KyrSubdFaceNavigator::GetSingleOrientation(KyrVqCell* cell) {
  const HashTableAssocUpwardLinks& links = Links();
  const auto* list = cell ? CheckedLinks(links, cell, "AssertionFailed:Upward") : nullptr;
  if (!list) return 2;
  // With several links there is no single code to return. An edge used by two scanned loops has
  // more than one upper object and must be queried with GetOrientationInFace instead.
  if (list->size() > 1) Misuse();
  return static_cast<short>(list->front().code);
}

KyrPCurve* KyrSubdFaceNavigator::GetPCurveOnFace(KyrVqEdge* edge, KyrVqCell* face) {
  const HashTableAssocUpwardLinks::Link* link = LastLinkToLoopOf(Links(), edge, face);
  // A link without an other object gives null, just as a missing link does; the internal error is
  // kept for an object of the wrong type.
  KyrOrxObject* found = link ? link->other : nullptr;
  if (!found) return nullptr;
  auto* pcurve = dynamic_cast<KyrPCurve*>(found);
  if (!found->IsATypeOf(kPCurveType) || !pcurve) Misuse();
  return pcurve;
}

void KyrSubdFaceNavigator::GetShells(KyrVqCell* face, KyrVqShell*& first, KyrVqShell*& second) {
  const HashTableAssocUpwardLinks& links = Links();
  // The outputs also serve as the record of how many shells were found, so a value left in them
  // would be taken for a shell already met.
  if (first || second) Misuse();
  const auto* list = face ? CheckedLinks(links, face, "AssertionFailed:Upward") : nullptr;
  if (!list) return;
  for (const HashTableAssocUpwardLinks::Link& link : *list) {
    KyrVqTopology* upper = AsTopology(link.upper);
    KyrVqShell* shell = upper ? upper->CastToShell() : nullptr;
    if (!shell) continue;
    // Links are counted, not distinct shells: two links to the same shell would fill both outputs
    // with it.
    if (!first)
      first = shell;
    else if (!second)
      second = shell;
    else
      Misuse();
  }
}

int KyrSubdFaceNavigator::CountCells(int mode) const {
  if (mode < 1 || mode > 3) Misuse();
  int count = 0;
  for (int i = 0; i < cells_.Size(); ++i) {
    auto* cell = static_cast<KyrVqCell*>(cells_.Get(i));
    if (!cell || cell->GetDimension() != 2) continue;
    ++count;
    if (mode == 1) continue;
    // A face with one loop of four edge uses counts 1 in mode 1, 1 + 4 = 5 in mode 2 and 1 + 8 = 9
    // in mode 3. An edge shared by two faces of the table is counted once for each use. Build is
    // not needed, since the loops are read from the model.
    for (KyrVqLoop* loop : KyrLoopsOfFace(cell)) count += (mode - 1) * loop->GetNbCellUses();
  }
  return count;
}

int KyrSubdFaceNavigator::GetNbFacesAndEdges() {
  if (!countCache_) countCache_ = new int(CountCells(2));
  return *countCache_;
}

void KyrSubdFaceNavigator::GetBoundaryCells(KyrVqCell* cell, KyrListOfKyrVqEdges& edges,
                                            KyrListOfKyrVqVertices& vertices) {
  if (!cell) return;
  if (cell->CastToFace()) {
    for (KyrVqLoop* loop : KyrLoopsOfFace(cell)) {
      const int uses = loop->GetNbCellUses();
      for (int i = 1; i <= uses; ++i) {
        short orientation = 2;
        KyrVqCell* use = loop->GetCellImpl(i, &orientation);
        KyrVqEdge* edge = use ? use->CastToEdge() : nullptr;
        if (!edge) Misuse();
        edges.Append(edge);
        // Both lists grow together, so for a face the vertex at a position is where the edge at
        // that position starts along the loop. A reversed edge therefore contributes its own end
        // vertex.
        vertices.Append(VertexOfUse(edge, orientation, 1));
      }
    }
  } else if (KyrVqEdge* edge = cell->CastToEdge()) {
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    // GetNeighbours reads both vertices of an edge by position, so a missing end is refused before
    // anything is appended.
    if (!start || !end) Misuse();
    edges.Append(edge);
    vertices.Append(start);
    vertices.Append(end);
  } else if (KyrVqVertex* vertex = cell->CastToVertex()) {
    vertices.Append(vertex);
  }
}

int KyrSubdFaceNavigator::GetNeighbours(KyrVqCell* cell, KyrListPtrKyrListPtrKyrVqCell& neighbours,
                                        KyrListPtrKyrListPtrKyrVqCell& boundaries,
                                        unsigned char keptOnly) {
  // IsKept is false for null, so a null cell answers 0 with `keptOnly` and 1 without it.
  if (keptOnly && !IsKept(cell)) return 0;
  if (!cell) return 1;
  KyrListOfKyrVqEdges edges;
  KyrListOfKyrVqVertices vertices;
  GetBoundaryCells(cell, edges, vertices);

  // The neighbours of each boundary element; a vertex does not repeat a cell that neighbours
  // one of the boundary edges.
  std::vector<KyrVqCell*> above;
  auto uppersOf = [&](KyrVqCell* element) {
    above.clear();
    if (element)
      Walk(element, false, above, keptOnly, kAnyDimension);
    else
      Links();
    // `above` is reused by the next call, so the result is copied out, leaving out the cell whose
    // neighbours are sought.
    std::vector<KyrVqCell*> others;
    others.reserve(above.size());
    for (KyrVqCell* upper : above)
      if (upper != cell) others.push_back(upper);
    return others;
  };
  std::vector<std::pair<KyrVqCell*, std::vector<KyrVqCell*>>> elements;
  std::unordered_set<const KyrVqCell*> edgeNeighbours;
  std::vector<std::vector<KyrVqCell*>> ofEdges;
  // All edges are handled before any vertex, because ofVertex needs the complete set. If face G
  // lies across the third edge and also touches the vertex ending the second, G is reported with
  // the third edge and dropped at that vertex.
  for (KyrVqEdge* edge : edges) {
    ofEdges.push_back(uppersOf(edge));
    edgeNeighbours.insert(ofEdges.back().begin(), ofEdges.back().end());
  }
  auto ofVertex = [&](KyrVqVertex* vertex) {
    std::vector<KyrVqCell*> kept;
    for (KyrVqCell* upper : uppersOf(vertex))
      if (!edgeNeighbours.count(upper)) kept.push_back(upper);
    return kept;
  };

  // The boundary in walking order.
  if (cell->CastToFace()) {
    // This position runs on across loops and follows the order in which GetBoundaryCells filled
    // `edges`. After a first loop of four uses, the next loop starts at edges[5], whose neighbours
    // are in ofEdges[4], since the lists count from 1 and the vector from 0.
    int index = 1;
    for (KyrVqLoop* loop : KyrLoopsOfFace(cell)) {
      const int uses = loop->GetNbCellUses();
      for (int i = 1; i <= uses; ++i, ++index) {
        short orientation = 2;
        KyrVqCell* use = loop->GetCellImpl(i, &orientation);
        KyrVqEdge* edge = use ? use->CastToEdge() : nullptr;
        if (!edge || edge != edges[index]) Misuse();
        elements.emplace_back(edge, ofEdges[index - 1]);
        // The end of the use is taken here, while GetBoundaryCells stored its start, so the
        // sequence runs edge, vertex, next edge around the loop.
        KyrVqVertex* next = VertexOfUse(edge, orientation, -1);
        elements.emplace_back(next, ofVertex(next));
      }
    }
  } else if (KyrVqEdge* edge = cell->CastToEdge()) {
    elements.emplace_back(vertices[1], ofVertex(vertices[1]));
    elements.emplace_back(edge, ofEdges[0]);
    elements.emplace_back(vertices[2], ofVertex(vertices[2]));
  } else if (vertices.Size() == 1) {
    elements.emplace_back(vertices[1], ofVertex(vertices[1]));
  }

  KyrListPtrKyrVqCell* neighbourList = nullptr;
  KyrListPtrKyrVqCell* boundaryList = nullptr;
  for (const auto& [element, others] : elements) {
    if (others.empty()) continue;
    // The two lists are created at the first element that has neighbours, so both outputs gain one
    // list or neither does.
    if (!neighbourList) {
      neighbourList = new KyrListPtrKyrVqCell;
      boundaryList = new KyrListPtrKyrVqCell;
      neighbours.Append(neighbourList);
      boundaries.Append(boundaryList);
    }
    for (KyrVqCell* other : others) {
      // The element is repeated for each of its neighbours to keep positions matched: an edge e
      // with neighbours G and H gives e, e beside G, H.
      boundaryList->Append(element);
      neighbourList->Append(other);
    }
  }
  return 1;
}

void KyrSubdFaceNavigator::CollectNeighbourVertices(KyrAdaptiveHashTable& vertices) {
  for (int i = 0; i < cells_.Size(); ++i) {
    KyrListPtrKyrListPtrKyrVqCell neighbours;
    KyrListPtrKyrListPtrKyrVqCell boundaries;
    GetNeighbours(static_cast<KyrVqCell*>(cells_.Get(i)), neighbours, boundaries, 1);
    // The error is only noted here and thrown after the lists are deleted, because throwing inside
    // the loop would leak them.
    bool wrongKind = false;
    for (KyrListPtrKyrVqCell* boundary : boundaries) {
      for (KyrVqCell* element : *boundary) {
        if (KyrVqEdge* edge = element ? element->CastToEdge() : nullptr) {
          KyrVqVertex* start = nullptr;
          KyrVqVertex* end = nullptr;
          edge->GetVerticesImpl(&start, &end);
          if (start) vertices.Insert(start);
          if (end) vertices.Insert(end);
        } else if (KyrVqVertex* vertex = element ? element->CastToVertex() : nullptr) {
          vertices.Insert(vertex);
        } else {
          wrongKind = true;
        }
      }
    }
    // GetNeighbours passes ownership of these lists to its caller, so they are freed for every
    // cell before the next one is handled.
    for (KyrListPtrKyrVqCell* list : neighbours) delete list;
    for (KyrListPtrKyrVqCell* list : boundaries) delete list;
    if (wrongKind) Misuse();
  }
}

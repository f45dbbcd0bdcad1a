// Borders, boundaries, common cells and extractions by type over cell hash tables.

#include "KyrGMTopoUtilities.h"

#include <memory>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrBoundaryIterator.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellHashTableOrx.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformSelectFaceBasicOpe.h"
#include "KyrGeometry.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopData.h"
#include "KyrTopRibObject.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVertexIterator.h"
#include "KyrVisitLocatedDomains.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"

namespace {
// Takes the line from the caller's __LINE__, so the error points at the failed check. It does not
// return, which is why the callers go on to use the tested pointer directly.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrGMTopoUtilities", line));
}

// Gives -1 for a null cell or one without an implementation, so comparing the result with a wanted
// dimension filters those cells out with no separate null test.
int Dimension(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : -1;
}

// One boundary iterator, made for the first cell and aimed at each next one.
class Boundary {
 public:
  // Appends to `out` the cells bounding `cell` (with repeats, as the iterator gives them).
  void Of(KyrCell* cell, std::vector<KyrCell*>& out) {
    if (!cell) return;
    // The iterator is made on the first cell that can provide one. If a cell has no implementation
    // or creation gives null, the member stays empty and the next cell tries again.
    if (!iterator_) {
      KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
      if (!vq) return;
      iterator_.reset(vq->CreateBoundaryIterator());
      if (!iterator_) return;
    }
    // Needed for the first cell as well as for later ones, since the iterator is reused and has to
    // be aimed before Next is called.
    iterator_->SetCell(cell);
    while (KyrCell* next = iterator_->Next(nullptr, nullptr, nullptr)) out.push_back(next);
  }

 private:
  // Owned here and released with the walker, so each function that declares a Boundary shares one
  // iterator over its whole loop.
  std::unique_ptr<KyrBoundaryIterator> iterator_;
};

// Cells counted in the order first met.
struct Counter {
  // The position of a cell in this table is also its index in `counts` and `firstOwner`, so no
  // cell may be removed while the counter is in use.
  KyrCellHashTable seen;
  std::vector<int> counts;
  std::vector<KyrCell*> firstOwner;
  explicit Counter(int size) : seen(size) {}
  // For an edge shared by F1 and F2, the first call stores count 1 with owner F1 and the second
  // raises the count to 2. The owner stays F1, so it is meaningful as "the owner" just when the
  // count is 1.
  void Count(KyrCell* cell, KyrCell* owner) {
    const int position = seen.KeyLocate(cell);
    if (position >= 0 && seen.Locate(cell)) {
      ++counts[static_cast<size_t>(position)];
      return;
    }
    // These three additions belong together: leaving one out would shift the indexes of the cells
    // that follow.
    seen.Insert(cell);
    counts.push_back(1);
    firstOwner.push_back(owner);
  }
};

// The counts of the cells of dimension `dimension` bounding the cells of `table`.
template <class Table>
void CountBoundaries(const Table& table, int dimension, Counter& counter) {
  Boundary boundary;
  for (int i = 0; i < table.Size(); ++i) {
    KyrCell* cell = table.Get(i);
    std::vector<KyrCell*> cells;
    boundary.Of(cell, cells);
    // Repeats from the iterator are counted on purpose: a seam edge that one face gives twice
    // reaches 2 and so does not pass for a border.
    for (KyrCell* bounding : cells)
      if (Dimension(bounding) == dimension) counter.Count(bounding, cell);
  }
}

// Adds the ends that exist and ignores a missing one. `edge` is dereferenced at once and must not
// be null.
void EndsOf(KyrEdge* edge, KyrVertexHashTable& vertices) {
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  if (start) vertices.Insert(start);
  if (end) vertices.Insert(end);
}

void Intersect(const KyrCellHashTable& a, const KyrCellHashTable& b, KyrCellHashTable& out) {
  KyrGMTopoUtilities::IntersectionBetweenCellHashTables(a, b, out);
}
}  // namespace

// An edge met once over all the faces is a border, one met more often is internal. Two four-sided
// faces sharing one edge have 7 distinct edges: 6 borders and 1 internal. Results are added to the
// tables without clearing them, and an empty face table changes nothing.
void KyrGMTopoUtilities::GetBorderEdges(const KyrFaceHashTable& faces, KyrEdgeHashTable& borders,
                                        KyrEdgeHashTable* internal, KyrFaceHashTable* borderFaces,
                                        KyrOrxHashTableWithAssoc* edgeToFace) {
  if (faces.Size() == 0) return;
  Counter counter(10 * faces.Size());
  CountBoundaries(faces, 1, counter);
  for (int i = 0; i < counter.seen.Size(); ++i) {
    KyrCell* edge = counter.seen.Get(i);
    if (counter.counts[static_cast<size_t>(i)] == 1) {
      borders.Insert(edge);
      if (borderFaces) {
        // With a count of 1, the first owner is the one face that has this edge.
        KyrCell* face = counter.firstOwner[static_cast<size_t>(i)];
        borderFaces->Insert(face);
        // The edge-to-face map is filled inside the `borderFaces` branch, so a caller who wants
        // the map has to pass that table too.
        if (edgeToFace) edgeToFace->Insert(edge, face);
      }
    } else if (internal) {
      internal->Insert(edge);
    }
  }
}

// Does for cells of one dimension what GetBorderEdges does for faces: boundary cells one dimension
// lower that are met once are the borders. For a chain of edges these are its two end vertices.
void KyrGMTopoUtilities::GetBorders(const KyrCellHashTable& cells, KyrCellHashTable& borders) {
  int dimension = -1;
  // The dimension comes from the first cell that has one. The table is expected to hold a single
  // dimension, since just cells one below that value are counted.
  for (int i = 0; i < cells.Size() && dimension < 0; ++i)
    if (cells.Get(i)) dimension = Dimension(cells.Get(i));
  // Vertices have no boundary, and -1 means that no usable cell was found.
  if (dimension < 1) return;
  Counter counter(10 * cells.Size());
  CountBoundaries(cells, dimension - 1, counter);
  for (int i = 0; i < counter.seen.Size(); ++i)
    if (counter.counts[static_cast<size_t>(i)] == 1) borders.Insert(counter.seen.Get(i));
}

// Makes a table of the kind one dimension lower and fills it. The table is allocated with new and
// belongs to the caller, as GetCommonBorderCells shows by wrapping it in a unique_ptr. Null comes
// back for a dimension type other than 1, 2 or 3.
KyrCellHashTableOrx* KyrGMTopoUtilities::GetBoundaryCells(const KyrCellHashTableOrx& cells) {
  KyrCellHashTableOrx* made = nullptr;
  const int size = 6 * cells.Size();
  switch (cells.GetDimType()) {
    case 1:
      made = new KyrVertexHashTable(size);
      break;
    case 2:
      made = new KyrEdgeHashTable(size);
      break;
    case 3:
      made = new KyrFaceHashTable(size);
      break;
    default:
      return nullptr;
  }
  GetBoundaryCells(static_cast<const KyrCellHashTable&>(cells), *made);
  return made;
}

// Inserts whatever the iterator gives, with no test on dimension, unlike the face-to-edge overload
// below.
void KyrGMTopoUtilities::GetBoundaryCells(const KyrCellHashTable& cells,
                                          KyrCellHashTable& boundary) {
  Boundary iterator;
  for (int i = 0; i < cells.Size(); ++i) {
    std::vector<KyrCell*> bounding;
    iterator.Of(cells.Get(i), bounding);
    for (KyrCell* cell : bounding) boundary.Insert(cell);
  }
}

// The dimension test keeps the edge table to edges, whatever else the iterator may give for a
// face.
void KyrGMTopoUtilities::GetBoundaryCells(const KyrFaceHashTable& faces, KyrEdgeHashTable& edges) {
  Boundary iterator;
  for (int i = 0; i < faces.Size(); ++i) {
    std::vector<KyrCell*> bounding;
    iterator.Of(faces.Get(i), bounding);
    for (KyrCell* cell : bounding)
      if (Dimension(cell) == 1) edges.Insert(cell);
  }
}

void KyrGMTopoUtilities::GetBoundaryCells(KyrCell* cell, KyrCellHashTable& boundary) {
  Boundary iterator;
  std::vector<KyrCell*> bounding;
  iterator.Of(cell, bounding);
  for (KyrCell* each : bounding) boundary.Insert(each);
}

// A null face adds nothing, because the walker returns at once. GetCommonEdges depends on this
// when a cast to a face gives null.
void KyrGMTopoUtilities::GetBoundaryCells(KyrFace* face, KyrEdgeHashTable& edges) {
  Boundary iterator;
  std::vector<KyrCell*> bounding;
  iterator.Of(face, bounding);
  for (KyrCell* each : bounding)
    if (Dimension(each) == 1) edges.Insert(each);
}

// Stricter than the single-cell overload it calls: a null cell throws here, while that one ignores
// it. Cells bounded by earlier entries are already in `bounded` when this happens.
void KyrGMTopoUtilities::GetBoundedCells(const KyrCellHashTable& cells, KyrBody* body,
                                         KyrCellHashTable& bounded) {
  for (int i = 0; i < cells.Size(); ++i) {
    if (!cells.Get(i)) InvalidData(__LINE__);
    GetBoundedCells(cells.Get(i), body, bounded);
  }
}

void KyrGMTopoUtilities::GetBoundedCells(KyrCell* cell, KyrBody* body, KyrCellHashTable& bounded) {
  if (!cell || !body) return;
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetBnddCells(cell, body, cells);
  for (KyrCell* each : cells) bounded.Insert(each);
}

void KyrGMTopoUtilities::GetBoundedCells(KyrEdge* edge, KyrBody* body, KyrFaceHashTable& faces) {
  if (!edge || !body) return;
  KyrListPtrKyrFace bounded;
  TopologicalBasic::GetBnddFaces(edge, body, bounded);
  for (KyrFace* face : bounded) faces.Insert(face);
}

void KyrGMTopoUtilities::GetBoundedCells(KyrVertex* vertex, KyrBody* body,
                                         KyrEdgeHashTable& edges) {
  if (!vertex || !body) return;
  KyrListPtrKyrCell cells;
  TopologicalBasic::GetBnddCells(vertex, body, cells);
  // The search from a vertex can bring cells of several kinds, so the cast keeps the edges and
  // passes over the rest.
  for (KyrCell* cell : cells)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Insert(edge);
}

// Works on surface bodies and leaves `vertices` unchanged for others. An edge that bounds a single
// cell of the body lies on the border of the skin, and its ends are collected.
void KyrGMTopoUtilities::GetSkinBorderVertices(KyrBody* body, KyrVertexHashTable& vertices) {
  if (!body || !KyrtfoBodyUtil::IsSurfacic(body)) return;
  KyrListPtrKyrCell edges;
  body->GetAllCells(edges, 1);
  for (KyrCell* cell : edges) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    KyrVqCell* vq = edge ? KyrOrxTopologyImpl::GetImplementVqCell(edge) : nullptr;
    // A non-null `vq` also proves that `edge` is not null, which EndsOf requires.
    if (vq && vq->GetNbBoundedCells(body, 0) == 1) EndsOf(edge, vertices);
  }
}

namespace {
// The edges of the loops of `face` located at `location` (every loop when 0; the first loop
// only when `firstOnly`), in the face's order of loops.
void EdgesOfLoops(KyrFace* face, short location, bool firstOnly, KyrEdgeHashTable& edges) {
  KyrVisitLocatedDomains(face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr,
                         [&](KyrVqDomain* domain, short at) {
                           KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
                           // A domain that is not a loop is passed over with true, so it does not
                           // use up the "first loop" of a `firstOnly` call.
                           if (!loop) return true;
                           // With `firstOnly` the location is not looked at: the first loop met is
                           // taken whatever its location. Otherwise the loop's location has to
                           // equal `location`.
                           if (firstOnly || at == location) {
                             KyrListPtrKyrCell cells;
                             loop->GetAllCells(cells, 1);
                             for (KyrCell* cell : cells)
                               if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Insert(edge);
                           }
                           // The answer tells the visitor whether to go on, so a `firstOnly` call
                           // stops after one loop.
                           return !firstOnly;
                         });
}

void EdgesOfLoops(const KyrFaceHashTable& faces, short location, KyrEdgeHashTable& edges) {
  for (int i = 0; i < faces.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(faces.Get(i));
    if (!face) return;  // a null face ends the collection, keeping what was found
    EdgesOfLoops(face, location, false, edges);
  }
}
}  // namespace

void KyrGMTopoUtilities::GetEdgesFromInnerLoop(const KyrFaceHashTable& faces,
                                               KyrEdgeHashTable& edges) {
  // Selects the loops located at -1; the outer-loop method below selects those located at 1.
  EdgesOfLoops(faces, -1, edges);
}

void KyrGMTopoUtilities::GetEdgesFromOuterLoop(const KyrFaceHashTable& faces,
                                               KyrEdgeHashTable& edges) {
  EdgesOfLoops(faces, 1, edges);
}

// Takes the first loop in the face's order, whereas the table overload above tests the location of
// each loop. A null face adds nothing.
void KyrGMTopoUtilities::GetEdgesFromOuterLoop(KyrFace* face, KyrEdgeHashTable& edges) {
  EdgesOfLoops(face, 0, true, edges);
}

// A vertex used once is an extremity, one used more often is inner. For edges V1-V2 and V2-V3 the
// extremities are V1 and V3, V2 is inner, and both edges are extremity edges. The two vertex
// tables are cleared first, but `extremityEdges` is added to.
void KyrGMTopoUtilities::GetExtremities(const KyrEdgeHashTable& edges,
                                        KyrVertexHashTable& extremities, KyrVertexHashTable* inner,
                                        KyrEdgeHashTable* extremityEdges) {
  // Cleared before the size test, so an empty edge table gives empty results and not those of an
  // earlier call.
  extremities.RemoveAll();
  if (inner) inner->RemoveAll();
  if (edges.Size() == 0) return;
  Counter counter(5 * edges.Size());
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges.Get(i));
    if (!edge) continue;
    KyrVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(&start, &end);
    if (start) counter.Count(start, edge);
    // An edge closed on itself counts its single vertex twice, which makes that vertex inner and
    // not an extremity.
    if (end) counter.Count(end, edge);
  }
  for (int i = 0; i < counter.seen.Size(); ++i) {
    KyrCell* vertex = counter.seen.Get(i);
    if (counter.counts[static_cast<size_t>(i)] == 1) {
      extremities.Insert(vertex);
      if (extremityEdges) extremityEdges->Insert(counter.firstOwner[static_cast<size_t>(i)]);
    } else if (inner) {
      inner->Insert(vertex);
    }
  }
}

// True as soon as one boundary edge of `face` bounds a single face in `body`. Null arguments give
// false.
bool KyrGMTopoUtilities::HasFreeBorderEdge(KyrFace* face, KyrBody* body) {
  if (!face || !body) return false;
  KyrEdgeHashTable edges;
  GetBoundaryCells(face, edges);
  for (int i = 0; i < edges.Size(); ++i) {
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(dynamic_cast<KyrEdge*>(edges.Get(i)), body, bounded);
    // Repeats are dropped first so that the test below counts distinct faces.
    bounded.RemoveDuplicates();
    if (bounded.Size() == 1) return true;
  }
  return false;
}

// `previous` touches the start of `edge` and `next` touches its end, whatever the direction of the
// candidates. When several candidates match at one end, the last one examined is kept. `edge` is
// not excluded from the search: if it is among the candidates it matches at both ends.
void KyrGMTopoUtilities::GetPreviousAndNextEdge(KyrEdge* edge, const KyrCellHashTable& candidates,
                                                KyrCell*& previous, KyrCell*& next,
                                                unsigned char* unique) {
  if (!edge) return;
  if (unique) *unique = 1;
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  if (!start || !end) InvalidData(__LINE__);
  // Reset after the checks, so a null `edge` leaves both outputs with the caller's values, while a
  // search that finds nothing gives null.
  previous = nullptr;
  next = nullptr;
  for (int i = 0; i < candidates.Size(); ++i) {
    auto* candidate = dynamic_cast<KyrEdge*>(candidates.Get(i));
    if (!candidate) continue;
    KyrVertex *a = nullptr, *b = nullptr;
    candidate->GetVertices(&a, &b);
    if (a == start || b == start) {
      // A second match at the same end clears the flag. The same is done for `next`, so 1 means at
      // most one candidate at each end.
      if (previous && unique) *unique = 0;
      previous = candidate;
    }
    if (a == end || b == end) {
      if (next && unique) *unique = 0;
      next = candidate;
    }
    // Stopping early is possible just when nobody asked for uniqueness, since proving that needs
    // the remaining candidates as well.
    if (!unique && previous && next) break;
  }
}

// Looks for shared boundary cells and goes down one dimension at a time until some are found or
// `depth` is used up. Two face sets that meet at a single vertex share no edge: with depth 1
// nothing is found, with depth 2 the edge tables are compared in turn and give the vertex. Tables
// of different dimension types throw.
void KyrGMTopoUtilities::GetCommonBorderCells(const KyrCellHashTableOrx& a,
                                              const KyrCellHashTableOrx& b, unsigned int depth,
                                              KyrCellHashTable& common) {
  if (a.GetDimType() != b.GetDimType()) InvalidData(__LINE__);
  if (a.Size() == 0 || b.Size() == 0) return;
  const int dimension = a.GetDimType();
  // Edge tables are settled here through their end vertices, before `depth` is looked at, so this
  // step is the last of the descent.
  if (dimension == 1) {
    KyrVertexHashTable first, second;
    for (int i = 0; i < a.Size(); ++i)
      if (auto* edge = dynamic_cast<KyrEdge*>(a.Get(i))) EndsOf(edge, first);
    for (int i = 0; i < b.Size(); ++i)
      if (auto* edge = dynamic_cast<KyrEdge*>(b.Get(i))) EndsOf(edge, second);
    Intersect(first, second, common);
    return;
  }
  // Limits the descent to the dimension of the tables: depth 5 on faces becomes 2.
  const unsigned int d = depth < static_cast<unsigned int>(dimension) ? depth : dimension;
  if (d < 1) return;
  std::unique_ptr<KyrCellHashTableOrx> boundaryA(GetBoundaryCells(a));
  std::unique_ptr<KyrCellHashTableOrx> boundaryB(GetBoundaryCells(b));
  if (!boundaryA || !boundaryB) return;
  // `common` may arrive with cells in it, so success is judged by growth and not by whether the
  // table is empty.
  const int before = common.Size();
  Intersect(*boundaryA, *boundaryB, common);
  if (common.Size() == before && d >= 2)
    GetCommonBorderCells(*boundaryA, *boundaryB, d - 1, common);
}

namespace {
// Reduces each face set to its border edges, takes their ends and intersects the two vertex
// tables. A vertex surrounded by faces of its own set is thus left out. `edgeFactor` goes just
// into the constructor sizes of the edge tables.
void CommonBorderVertices(const KyrFaceHashTable& a, const KyrFaceHashTable& b,
                          KyrVertexHashTable& common, int edgeFactor) {
  KyrEdgeHashTable edgesA(edgeFactor * a.Size()), edgesB(edgeFactor * b.Size());
  KyrGMTopoUtilities::GetBorderEdges(a, edgesA);
  KyrGMTopoUtilities::GetBorderEdges(b, edgesB);
  KyrVertexHashTable verticesA(2 * edgesA.Size()), verticesB(2 * edgesB.Size());
  for (int i = 0; i < edgesA.Size(); ++i) EndsOf(dynamic_cast<KyrEdge*>(edgesA.Get(i)), verticesA);
  for (int i = 0; i < edgesB.Size(); ++i) EndsOf(dynamic_cast<KyrEdge*>(edgesB.Get(i)), verticesB);
  Intersect(verticesA, verticesB, common);
}
}  // namespace

// Does the same work as GetCommonBoundingVertices; the two differ in the size factor, 1 here and 8
// there.
void KyrGMTopoUtilities::GetCommonBorderVertices(const KyrFaceHashTable& a,
                                                 const KyrFaceHashTable& b,
                                                 KyrVertexHashTable& common) {
  CommonBorderVertices(a, b, common, 1);
}

void KyrGMTopoUtilities::GetCommonBoundingVertices(const KyrFaceHashTable& a,
                                                   const KyrFaceHashTable& b,
                                                   KyrVertexHashTable& common) {
  CommonBorderVertices(a, b, common, 8);
}

// Compares the complete boundaries of the faces, so an edge that is internal to one of the sets
// can be common too. AreConnected is narrower and compares border edges.
void KyrGMTopoUtilities::GetCommonEdges(const KyrFaceHashTable& a, const KyrFaceHashTable& b,
                                        KyrEdgeHashTable& common) {
  KyrEdgeHashTable edgesA, edgesB;
  GetBoundaryCells(a, edgesA);
  GetBoundaryCells(b, edgesB);
  Intersect(edgesA, edgesB, common);
}

// Finds the edges that belong to all the faces at once by narrowing the first face's edges one
// face at a time. A table with one face gives that face's edges.
void KyrGMTopoUtilities::GetCommonEdges(const KyrFaceHashTable& faces, KyrEdgeHashTable& common) {
  if (faces.Size() == 0) return;
  KyrEdgeHashTable running;
  GetBoundaryCells(dynamic_cast<KyrFace*>(faces.Get(0)), running);
  for (int i = 1; i < faces.Size(); ++i) {
    // `kept` has to be new in each round, because the intersection adds to its output without
    // clearing it.
    KyrEdgeHashTable edges, kept;
    GetBoundaryCells(dynamic_cast<KyrFace*>(faces.Get(i)), edges);
    Intersect(running, edges, kept);
    running = kept;
  }
  // Copied at the end, so cells that the caller already had in `common` take no part in the
  // narrowing.
  for (int i = 0; i < running.Size(); ++i) common.Insert(running.Get(i));
}

void KyrGMTopoUtilities::GetCommonEdges(KyrFace* a, KyrFace* b, KyrEdgeHashTable& common) {
  KyrEdgeHashTable edgesA, edgesB;
  GetBoundaryCells(a, edgesA);
  GetBoundaryCells(b, edgesB);
  Intersect(edgesA, edgesB, common);
}

namespace {
template <class Table>
void CommonVertices(const Table& cells, bool all, KyrVertexHashTable& common) {
  Counter counter(4 * cells.Size());
  for (int i = 0; i < cells.Size(); ++i) {
    KyrCell* cell = cells.Get(i);
    if (!cell) continue;
    // The vertices of one cell are gathered in a table of their own before counting, so a corner
    // where two edges of a face meet counts once for that face. The count is then a number of
    // cells.
    KyrVertexHashTable own;
    if (auto* edge = dynamic_cast<KyrEdge*>(cell))
      EndsOf(edge, own);
    else if (auto* face = dynamic_cast<KyrFace*>(cell))
      KyrGMTopoUtilities::GetVertices(*face, own);
    for (int v = 0; v < own.Size(); ++v) counter.Count(own.Get(v), cell);
  }
  for (int i = 0; i < counter.seen.Size(); ++i) {
    const int count = counter.counts[static_cast<size_t>(i)];
    // If V1 is on three edges and V2 on two of them, `all` gives V1 while the looser test gives
    // both. With a single cell, `all` gives that cell's own vertices and the looser test gives
    // none. A null entry still weighs in cells.Size().
    if (all ? count == cells.Size() : count >= 2) common.Insert(counter.seen.Get(i));
  }
}
}  // namespace

void KyrGMTopoUtilities::GetCommonVertices(const KyrEdgeHashTable& edges, bool all,
                                           KyrVertexHashTable& common) {
  CommonVertices(edges, all, common);
}

void KyrGMTopoUtilities::GetCommonVertices(const KyrFaceHashTable& faces, bool all,
                                           KyrVertexHashTable& common) {
  CommonVertices(faces, all, common);
}

void KyrGMTopoUtilities::GetCommonVertices(KyrFace* a, KyrFace* b, KyrVertexHashTable& common) {
  if (!a || !b) return;
  KyrVertexHashTable verticesA(300), verticesB(300);
  GetVertices(*a, verticesA);
  GetVertices(*b, verticesB);
  Intersect(verticesA, verticesB, common);
}

// Adds the cells present in both tables and does not clear `common` first, so callers can gather
// several intersections in it. Null entries are skipped.
void KyrGMTopoUtilities::IntersectionBetweenCellHashTables(const KyrCellHashTable& a,
                                                           const KyrCellHashTable& b,
                                                           KyrCellHashTable& common) {
  if (a.Size() == 0 || b.Size() == 0) return;
  // The larger table is scanned and the other one is searched; for equal sizes `b` is scanned. The
  // order in which cells enter `common` follows the scanned table.
  const KyrCellHashTable& scanned = a.Size() > b.Size() ? a : b;
  const KyrCellHashTable& other = a.Size() > b.Size() ? b : a;
  for (int i = 0; i < scanned.Size(); ++i) {
    KyrCell* cell = scanned.Get(i);
    if (cell && other.Locate(cell)) common.Insert(cell);
  }
}

// Extraction by type.

void KyrGMTopoUtilities::GetEdges(const KyrCellHashTable& cells, KyrEdgeHashTable& edges) {
  // A dynamic_cast of null gives null, so empty entries and cells of other kinds are passed over.
  // The other extractions by type in this group work in the same way.
  for (int i = 0; i < cells.Size(); ++i)
    if (auto* edge = dynamic_cast<KyrEdge*>(cells.Get(i))) edges.Insert(edge);
}

void KyrGMTopoUtilities::GetEdges(const KyrListPtrKyrCell& cells, KyrEdgeHashTable& edges) {
  for (KyrCell* cell : cells)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Insert(edge);
}

void KyrGMTopoUtilities::GetFaces(const KyrCellHashTable& cells, KyrFaceHashTable& faces) {
  for (int i = 0; i < cells.Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(cells.Get(i))) faces.Insert(face);
}

void KyrGMTopoUtilities::GetFaces(const KyrListPtrKyrCell& cells, KyrFaceHashTable& faces) {
  for (KyrCell* cell : cells)
    if (auto* face = dynamic_cast<KyrFace*>(cell)) faces.Insert(face);
}

void KyrGMTopoUtilities::GetFaces(const KyrListPtrKyrGeometry& objects, KyrFaceHashTable& faces) {
  // An element is tested on its interface: the geometry itself is an implementation object.
  for (KyrGeometry* object : objects)
    if (auto* face = dynamic_cast<KyrFace*>(object ? object->GetInterface() : nullptr))
      faces.Insert(face);
}

// Keeps the vertices that are themselves in the list. It does not take the ends of edges or the
// corners of faces, as the overloads below do.
void KyrGMTopoUtilities::GetVertices(const KyrListPtrKyrCell& cells, KyrVertexHashTable& vertices) {
  for (KyrCell* cell : cells)
    if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) vertices.Insert(vertex);
}

// Reaches the vertices through the bounding edges and their ends.
void KyrGMTopoUtilities::GetVertices(KyrFace& face, KyrVertexHashTable& vertices) {
  Boundary iterator;
  std::vector<KyrCell*> bounding;
  iterator.Of(&face, bounding);
  for (KyrCell* cell : bounding)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) EndsOf(edge, vertices);
}

void KyrGMTopoUtilities::GetVertices(const KyrEdgeHashTable& edges, KyrVertexHashTable& vertices) {
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges.Get(i));
    // An entry that is null or no edge stops the work with an error, in contrast to the
    // extractions above, which skip it. Vertices of earlier edges have been added by then.
    if (!edge) InvalidData(__LINE__);
    EndsOf(edge, vertices);
  }
}

void KyrGMTopoUtilities::GetVertices(const KyrFaceHashTable& faces, KyrVertexHashTable& vertices) {
  for (int i = 0; i < faces.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(faces.Get(i));
    if (!face) InvalidData(__LINE__);
    GetVertices(*face, vertices);
  }
}

// Adjacency, connection, groups and edge ordering.

namespace {
// The faces linked to each edge of their boundaries, in the order linked.
struct EdgeToFaces {
  // The position of an edge here is the index of its list in `faces`, so both have to grow
  // together.
  KyrCellHashTable edges;
  std::vector<std::vector<KyrCell*>> faces;
  explicit EdgeToFaces(const KyrFaceHashTable& table) {
    Boundary iterator;
    for (int i = 0; i < table.Size(); ++i) {
      KyrCell* face = table.Get(i);
      // A null face throws, so building the links also checks the whole table for the methods that
      // use them.
      if (!face) InvalidData(__LINE__);
      std::vector<KyrCell*> bounding;
      iterator.Of(face, bounding);
      for (KyrCell* edge : bounding) {
        if (Dimension(edge) != 1) continue;
        if (!edges.Locate(edge)) {
          edges.Insert(edge);
          faces.emplace_back();
        }
        std::vector<KyrCell*>& drawer = faces[static_cast<size_t>(edges.KeyLocate(edge))];
        // Faces are handled one after the other, so looking at the last entry is enough to avoid
        // repeats: a seam given twice by F1 finds F1 at the back and is not added again.
        if (drawer.empty() || drawer.back() != face) drawer.push_back(face);
      }
    }
  }
  // The faces linked to an edge of `face`.
  void Neighbours(KyrCell* face, std::vector<KyrCell*>& out) const {
    Boundary iterator;
    std::vector<KyrCell*> bounding;
    iterator.Of(face, bounding);
    for (KyrCell* edge : bounding) {
      const int position = edges.KeyLocate(edge);
      // Covers boundary cells that were not recorded as edges of the table.
      if (position < 0) continue;
      // The result holds `face` itself and can name a neighbour several times, once for each
      // shared edge. Grow filters both.
      for (KyrCell* other : faces[static_cast<size_t>(position)]) out.push_back(other);
    }
  }
};

// Grows `visited` (and `group`) ring by ring from `front`; answers false when `steps` ran out.
bool Grow(const EdgeToFaces& links, std::vector<KyrCell*> front, KyrCellHashTable& visited,
          std::vector<KyrCell*>& group, int& steps) {
  while (!front.empty()) {
    // `steps` counts rings and belongs to the caller, so several calls can draw on the same
    // allowance of 1000. A strip of 5 faces grown from one end uses 5, the last ring finding
    // nothing new.
    if (steps >= 1000) return false;
    ++steps;
    std::vector<KyrCell*> next;
    for (KyrCell* face : front) {
      if (!face) InvalidData(__LINE__);
      std::vector<KyrCell*> neighbours;
      links.Neighbours(face, neighbours);
      for (KyrCell* other : neighbours) {
        if (!other) InvalidData(__LINE__);
        if (other == face || visited.Locate(other)) continue;
        // Marked on discovery, not when it is expanded, so a face reached from two faces of the
        // same front joins the group once.
        visited.Insert(other);
        group.push_back(other);
        next.push_back(other);
      }
    }
    front = next;
  }
  return true;
}
}  // namespace

// Takes the edges of the body at both ends of `edge`. The configuration is tested for null but not
// used otherwise, so a null one gives no result.
void KyrGMTopoUtilities::GetAdjacentEdges(KyrSoftwareConfiguration* configuration, KyrEdge* edge,
                                          KyrBody* body, KyrEdgeHashTable& edges) {
  if (!configuration || !edge || !body) return;
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  if (!start || !end) InvalidData(__LINE__);
  GetBoundedCells(start, body, edges);
  GetBoundedCells(end, body, edges);
  // The search around both ends also brings `edge` itself. Since the removal is done on the
  // caller's table, it goes even if it was there before the call.
  edges.Remove(edge);
}

// Gathers the faces that each edge bounds in `body`, without removing faces the caller may regard
// as already known. A null or non-edge entry throws.
void KyrGMTopoUtilities::GetAdjacentFaces(KyrSoftwareConfiguration* configuration, KyrBody* body,
                                          const KyrEdgeHashTable& edges, KyrFaceHashTable& faces) {
  if (!configuration || !body) return;
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges.Get(i));
    if (!edge) InvalidData(__LINE__);
    GetBoundedCells(edge, body, faces);
  }
}

void KyrGMTopoUtilities::GetAdjacentFaceHT(const KyrEdgeHashTable& edges,
                                           const KyrFaceHashTable& candidates,
                                           KyrFaceHashTable& faces, bool byVertex) {
  for (int i = 0; i < edges.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(edges.Get(i));
    if (!edge) InvalidData(__LINE__);
    GetAdjacentFaceHT(edge, candidates, faces, byVertex);
  }
}

// Filters `candidates` instead of searching a body. By default a face has to have `edge` in its
// boundary; with `byVertex` it is enough that it has one end of the edge among its vertices, so
// faces touching at a corner are accepted too.
void KyrGMTopoUtilities::GetAdjacentFaceHT(KyrEdge* edge, const KyrFaceHashTable& candidates,
                                           KyrFaceHashTable& faces, bool byVertex) {
  if (!edge) InvalidData(__LINE__);
  KyrVertex *start = nullptr, *end = nullptr;
  // The ends are read and checked just for the vertex test, so an edge without both vertices is
  // accepted in the other mode.
  if (byVertex) {
    edge->GetVertices(&start, &end);
    if (!start || !end) InvalidData(__LINE__);
  }
  for (int i = 0; i < candidates.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(candidates.Get(i));
    if (!face) InvalidData(__LINE__);
    if (byVertex) {
      KyrVertexHashTable vertices;
      GetVertices(*face, vertices);
      if (vertices.Locate(start) || vertices.Locate(end)) faces.Insert(face);
    } else {
      KyrEdgeHashTable own;
      GetBoundaryCells(face, own);
      if (own.Locate(edge)) faces.Insert(face);
    }
  }
}

// Requires a common border edge; meeting at a vertex is not enough. Edges internal to one set are
// ignored, so a closed set, which has no border edge, is not connected to anything by this test.
bool KyrGMTopoUtilities::AreConnected(const KyrFaceHashTable& a, const KyrFaceHashTable& b) {
  KyrEdgeHashTable bordersA, bordersB, common;
  GetBorderEdges(a, bordersA);
  GetBorderEdges(b, bordersB);
  IntersectionBetweenCellHashTables(bordersA, bordersB, common);
  return common.Size() > 0;
}

// Grows from the first face through shared edges and compares the number reached with the table
// size. An empty table counts as connected.
bool KyrGMTopoUtilities::AreConnected(const KyrFaceHashTable& faces) {
  EdgeToFaces links(faces);
  if (faces.Size() == 0) return true;
  KyrCellHashTable visited;
  visited.Insert(faces.Get(0));
  std::vector<KyrCell*> group{faces.Get(0)};
  int steps = 0;
  // Running out of steps is answered as "not connected", so a false here does not prove a gap.
  if (!Grow(links, {faces.Get(0)}, visited, group, steps)) return false;
  return visited.Size() == faces.Size();
}

// Splits the table into groups linked by shared edges. `groups` is allocated with new[], so the
// caller has to release it with delete[]; with no group it is null and `count` is 0.
void KyrGMTopoUtilities::GetGroupsOfConnectedFaces(const KyrFaceHashTable& faces,
                                                   KyrFaceHashTable*& groups, unsigned int& count) {
  groups = nullptr;
  count = 0;
  EdgeToFaces links(faces);
  if (faces.Size() == 0) return;
  std::vector<std::vector<KyrCell*>> closed;
  KyrCellHashTable visited;
  // One allowance for all the groups together. An isolated face uses one step, so from 1200
  // isolated faces the first 1000 groups come back.
  int steps = 0;
  for (int i = 0; i < faces.Size(); ++i) {
    KyrCell* seed = faces.Get(i);
    if (visited.Locate(seed)) continue;
    visited.Insert(seed);
    std::vector<KyrCell*> group{seed};
    // The group being grown is dropped when the steps run out, and the groups already completed
    // are kept. The faces returned can then be fewer than the faces given.
    if (!Grow(links, {seed}, visited, group, steps)) break;
    closed.push_back(group);
  }
  if (closed.empty()) return;
  groups = new KyrFaceHashTable[closed.size()];
  for (size_t g = 0; g < closed.size(); ++g)
    for (KyrCell* face : closed[g]) groups[g].Insert(face);
  count = static_cast<unsigned int>(closed.size());
}

// Groups vertices, edges and faces that touch at a vertex. With E1 on V1-V2, E2 on V3-V4 and E3 on
// V2-V3, E1 and E2 start two groups, then E3 touches both and they become one: E1, E2, E3.
// `groups` may already hold groups, but their members have to be in `cells`, since their vertices
// are looked up there.
void KyrGMTopoUtilities::GetGroupsOfMultiDimConnexCells(const KyrListPtrKyrCell& cells,
                                                        KyrListPtrListPOfKyrCell& groups) {
  // Entry i - 1 belongs to cells[i], because the list counts from 1 and the vector from 0. A cell
  // of another kind keeps an empty set, touches nothing and ends up in a group of its own.
  std::vector<KyrVertexHashTable> vertices(static_cast<size_t>(cells.Size()));
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* cell = cells[i];
    if (!cell) InvalidData(__LINE__);
    auto& own = vertices[static_cast<size_t>(i - 1)];
    if (auto* vertex = dynamic_cast<KyrVertex*>(cell))
      own.Insert(vertex);
    else if (auto* edge = dynamic_cast<KyrEdge*>(cell))
      EndsOf(edge, own);
    else if (auto* face = dynamic_cast<KyrFace*>(cell))
      GetVertices(*face, own);
  }
  const auto verticesOf = [&](KyrCell* cell) -> const KyrVertexHashTable& {
    const int rank = cells.Locate(cell);
    // Throws for a group member that is not in `cells`. For a repeated cell the first rank is
    // used, which has the same vertices.
    if (rank == 0) InvalidData(__LINE__);
    return vertices[static_cast<size_t>(rank - 1)];
  };
  const auto touch = [](const KyrVertexHashTable& a, const KyrVertexHashTable& b) {
    for (int i = 0; i < a.Size(); ++i)
      if (b.Locate(a.Get(i))) return true;
    return false;
  };
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrCell* cell = cells[i];
    const KyrVertexHashTable& own = vertices[static_cast<size_t>(i - 1)];
    std::vector<int> matching;
    for (int g = 1; g <= groups.Size(); ++g) {
      KyrListPtrKyrCell* group = groups[g];
      if (!group) InvalidData(__LINE__);
      for (KyrCell* member : *group) {
        if (!member) InvalidData(__LINE__);
        if (touch(own, verticesOf(member))) {
          matching.push_back(g);
          // One touching member is enough, and leaving here records the group's position a single
          // time.
          break;
        }
      }
    }
    if (matching.empty()) {
      // The new list is handed over to `groups`, so whoever holds `groups` at the end has to
      // delete its lists.
      auto* group = new KyrListPtrKyrCell;
      group->Append(cell);
      groups.Append(group);
      continue;
    }
    KyrListPtrKyrCell* first = groups[matching.front()];
    // The later matching groups join the first, in their order, and leave the list.
    for (size_t m = 1; m < matching.size(); ++m) first->Append(*groups[matching[m]]);
    // Runs from the last match down so that the positions still to be removed stay valid. For
    // matches 1, 3 and 4 it removes 4, then 3; group 1 stays as the merged one.
    for (size_t m = matching.size(); m-- > 1;) {
      delete groups[matching[m]];
      groups.RemovePosition(matching[m]);
    }
    first->Append(cell);
  }
}

namespace {
// The cast is used without a test, so the cell must be an edge. Its callers check the dimension
// first.
void VerticesOf(KyrCell* cell, KyrVertex*& start, KyrVertex*& end) {
  start = end = nullptr;
  dynamic_cast<KyrEdge*>(cell)->GetVertices(&start, &end);
  if (!start || !end) InvalidData(__LINE__);
}

// A null cell or one that is no edge touches nothing, so table entries can be passed unchecked.
bool Touches(KyrCell* cell, KyrVertex* vertex) {
  auto* edge = dynamic_cast<KyrEdge*>(cell);
  if (!edge) return false;
  KyrVertex *a = nullptr, *b = nullptr;
  edge->GetVertices(&a, &b);
  return a == vertex || b == vertex;
}

// Grows the chain from `edge` (put at the front when `backwards`, else at the end) while the
// edges met are in `edges`; false when the chain branches or meets a cell that is no edge.
bool GrowChain(KyrCell* edge, bool backwards, KyrCellHashTable& edges,
               std::vector<KyrCell*>& chain) {
  while (edge) {
    if (Dimension(edge) != 1) return false;
    // An edge no longer in the table was taken earlier, which is how a closed chain ends: the
    // backward growth takes the whole loop and the forward one stops here with success.
    if (!edges.Locate(edge)) return true;
    // Removed before the search, so the edge does not find itself, and the edge it was reached
    // from is gone already. Just the far end should then have a neighbour.
    edges.Remove(edge);
    if (backwards)
      chain.insert(chain.begin(), edge);
    else
      chain.push_back(edge);
    KyrVertex *start = nullptr, *end = nullptr;
    VerticesOf(edge, start, end);
    KyrCell *atStart = nullptr, *atEnd = nullptr;
    for (int i = 0; i < edges.Size(); ++i) {
      KyrCell* other = edges.Get(i);
      if (Touches(other, start)) atStart = other;
      if (Touches(other, end)) atEnd = other;
    }
    // Neighbours at both ends mean that something also joins where the chain came from, which is a
    // branch.
    if (atStart && atEnd) return false;
    edge = atStart ? atStart : atEnd;
  }
  return true;
}
}  // namespace

// Puts the edges of a single unbranched chain in order by emptying the table and inserting them
// again from one end to the other. For a chain E1-E2-E3 started at E2, E1 goes to the front and E3
// to the back. Without `start` the first entry is used. On failure the table may have lost edges,
// so callers should not go on using it as their full set.
long KyrGMTopoUtilities::FastEdgeOrdering(KyrCellHashTable& edges, KyrCell* start) {
  const int size = edges.Size();
  if (!start) start = size > 0 ? edges.Get(0) : nullptr;
  // Reached just when no start was given and the table is empty; there is nothing to order, which
  // counts as success.
  if (!start) return 0;
  if (Dimension(start) != 1) return 0x80004005L;
  // A start outside the table takes no edge: success only for an empty table.
  if (!edges.Locate(start)) return size == 0 ? 0 : 0x80004005L;
  // Taken out first, otherwise the start would match as its own neighbour in the loop below.
  edges.Remove(start);
  std::vector<KyrCell*> chain{start};
  KyrVertex *first = nullptr, *last = nullptr;
  VerticesOf(start, first, last);
  KyrCell *previous = nullptr, *next = nullptr;
  for (int i = 0; i < edges.Size(); ++i) {
    KyrCell* other = edges.Get(i);
    if (Touches(other, first)) {
      // Two neighbours at the same end of the start edge are a branch, so there is no single
      // order.
      if (previous) return 0x80004005L;
      previous = other;
    }
    if (Touches(other, last)) {
      if (next) return 0x80004005L;
      next = other;
    }
  }
  // Both growths run even when the first branches: a failed chain leaves in the table only the
  // edges that neither growth took.
  const bool backward = GrowChain(previous, true, edges, chain);
  const bool forward = GrowChain(next, false, edges, chain);
  if (!backward || !forward) return 0x80004005L;
  // Edges left over belong to a separate piece or a side branch. The length test confirms that the
  // chain holds as many edges as the table had.
  if (edges.Size() != 0 || static_cast<int>(chain.size()) != size) return 0x80004005L;
  // The table is empty here, so inserting in chain order sets the new order.
  for (KyrCell* edge : chain) edges.Insert(edge);
  return 0;
}

// The radial walks, the border-based connection, the tangency growth and the body's grouping.

namespace {
// Every cell that the radial iterator of `vertex` gives in `body`, with topological data made on
// the configuration and no journal; the iterator and the data go away on every exit.
template <class Visit>
void RadialWalk(KyrSoftwareConfiguration* configuration, KyrVertex* vertex, KyrBody* body,
                Visit visit) {
  KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vq) return;
  // Declared before the iterator made from it, so it is destroyed after the iterator. Keep this
  // order.
  const KyrTopData data(configuration);
  std::unique_ptr<KyrVertexIterator> iterator(vq->CreateRadialIterator(body, data));
  if (!iterator) return;
  while (KyrCell* cell = iterator->Next(nullptr, nullptr)) visit(cell);
}

void RadialEdges(KyrSoftwareConfiguration* configuration, KyrVertex* vertex, KyrBody* body,
                 KyrEdgeHashTable& edges) {
  RadialWalk(configuration, vertex, body, [&](KyrCell* cell) {
    if (Dimension(cell) == 1) edges.Insert(cell);
  });
}

void RadialFaces(KyrSoftwareConfiguration* configuration, KyrVertex* vertex, KyrBody* body,
                 KyrFaceHashTable& faces) {
  RadialWalk(configuration, vertex, body, [&](KyrCell* cell) {
    if (Dimension(cell) == 2) faces.Insert(cell);
  });
}

// The border edges of `face` taken alone (its seams are internal).
void OwnBorderEdges(KyrFace* face, KyrEdgeHashTable& borders) {
  // In a table of one face, an edge counted once is a true border, while a seam that the face
  // gives twice is counted 2 and left out.
  KyrFaceHashTable alone;
  alone.Insert(face);
  KyrGMTopoUtilities::GetBorderEdges(alone, borders);
}

// Stops at the first common cell and builds no table, which is all a yes or no answer needs. The
// smaller table is scanned to keep the number of lookups low.
bool Meet(const KyrCellHashTable& a, const KyrCellHashTable& b) {
  const KyrCellHashTable& scanned = a.Size() < b.Size() ? a : b;
  const KyrCellHashTable& other = a.Size() < b.Size() ? b : a;
  for (int i = 0; i < scanned.Size(); ++i)
    if (scanned.Get(i) && other.Locate(scanned.Get(i))) return true;
  return false;
}

// Group i of the body's grouping of `cells` receives the next size-of-group-i cells.
template <class Table, class Convert>
void GroupByBody(KyrBody* body, const KyrCellHashTable& table, Table*& groups,
                 unsigned int& count, Convert convert) {
  KyrListPtrKyrCell cells;
  for (int i = 0; i < table.Size(); ++i) cells.Append(table.Get(i));
  KyrRawCollKyrLONG32 sizes;
  // The body gives back one flat list plus the size of each group. With sizes 2 and 3, cells 1 and
  // 2 go to groups[0] and cells 3 to 5 to groups[1].
  const KyrListPtrKyrCell grouped = body->GroupCells(&cells, sizes);
  if (sizes.Size() == 0) return;
  // Allocated with new[], so the caller releases it with delete[]. When there are no sizes, the
  // null and 0 set by the public methods stand.
  groups = new Table[static_cast<size_t>(sizes.Size())];
  count = static_cast<unsigned int>(sizes.Size());
  int at = 1;
  for (int g = 1; g <= sizes.Size(); ++g)
    for (long k = 0; k < sizes[g] && at <= grouped.Size(); ++k) {
      // The position moves on even when the conversion gives null, so a dropped cell does not
      // shift the following groups.
      KyrCell* cell = convert(grouped[at++]);
      if (cell) groups[g - 1].Insert(cell);
    }
}
}  // namespace

// Sorts edges and faces out of a single radial walk, so the walk is not done twice. Cells of other
// dimensions are ignored.
void KyrGMTopoUtilities::GetAdjacentCells(KyrSoftwareConfiguration* configuration,
                                          KyrVertex* vertex, KyrBody* body,
                                          KyrEdgeHashTable& edges, KyrFaceHashTable& faces) {
  if (!configuration || !vertex || !body) return;
  RadialWalk(configuration, vertex, body, [&](KyrCell* cell) {
    const int dimension = Dimension(cell);
    if (dimension == 1) edges.Insert(cell);
    if (dimension == 2) faces.Insert(cell);
  });
}

// Starts from vertices and uses the radial walk, unlike the overload for one edge, which asks for
// bounded cells. It removes no edge from the result.
void KyrGMTopoUtilities::GetAdjacentEdges(KyrSoftwareConfiguration* configuration,
                                          const KyrVertexHashTable& vertices, KyrBody* body,
                                          KyrEdgeHashTable& edges) {
  if (!configuration || !body) return;
  for (int i = 0; i < vertices.Size(); ++i) {
    auto* vertex = dynamic_cast<KyrVertex*>(vertices.Get(i));
    if (!vertex) InvalidData(__LINE__);
    RadialEdges(configuration, vertex, body, edges);
  }
}

void KyrGMTopoUtilities::GetAdjacentFaces(KyrSoftwareConfiguration* configuration,
                                          KyrVertex* vertex, KyrBody* body,
                                          KyrFaceHashTable& faces) {
  if (!configuration || !vertex || !body) return;
  RadialFaces(configuration, vertex, body, faces);
}

// Accepts a candidate that has one of `edges` on its own border, or, with `byVertex`, one whose
// border shares a vertex with them. GetAdjacentFaceHT looks at the whole boundary instead, so a
// seam edge connects there but not here.
void KyrGMTopoUtilities::GetConnectedFaceHT(const KyrFaceHashTable& candidates,
                                            const KyrEdgeHashTable& edges,
                                            KyrFaceHashTable& faces, bool byVertex) {
  // Filled once before the loop, since the ends of `edges` are the same for each candidate. It
  // stays empty and unused when `byVertex` is false.
  KyrVertexHashTable vertices;
  if (byVertex)
    for (int i = 0; i < edges.Size(); ++i)
      if (auto* edge = dynamic_cast<KyrEdge*>(edges.Get(i))) EndsOf(edge, vertices);
  for (int i = 0; i < candidates.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(candidates.Get(i));
    if (!face) InvalidData(__LINE__);
    KyrEdgeHashTable borders;
    OwnBorderEdges(face, borders);
    if (Meet(borders, edges)) {
      faces.Insert(face);
      // The edge test has already decided, so the vertices of this face need not be collected.
      continue;
    }
    if (!byVertex) continue;
    KyrVertexHashTable own;
    for (int b = 0; b < borders.Size(); ++b) {
      auto* edge = dynamic_cast<KyrEdge*>(borders.Get(b));
      if (!edge) InvalidData(__LINE__);
      EndsOf(edge, own);
    }
    if (Meet(own, vertices)) faces.Insert(face);
  }
}

void KyrGMTopoUtilities::GetConnectedFaceHT(const KyrFaceHashTable& candidates, KyrEdge* edge,
                                            KyrFaceHashTable& faces) {
  for (int i = 0; i < candidates.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(candidates.Get(i));
    if (!face) InvalidData(__LINE__);
    KyrEdgeHashTable borders;
    OwnBorderEdges(face, borders);
    // A null edge selects nothing, but the candidates are still checked and a null face throws.
    if (edge && borders.Locate(edge)) faces.Insert(face);
  }
}

// Gathers neighbours in `found`, optionally extends them by tangency, and finally passes on those
// that are not in the input. With `byVertex` the neighbours are the faces around the border
// vertices, so corner contact counts; otherwise they are the body's own cell neighbours.
void KyrGMTopoUtilities::FindAdjacentFacesToFaces(KyrSoftwareConfiguration* configuration,
                                                  KyrBody* body, const KyrFaceHashTable& faces,
                                                  KyrFaceHashTable& adjacent, bool byVertex,
                                                  bool tangency) {
  if (!configuration || !body || faces.Size() == 0) return;
  KyrFaceHashTable found;
  if (byVertex) {
    // Border vertices suffice: a vertex inside the set is surrounded by faces of the set.
    KyrEdgeHashTable borders(8 * faces.Size());
    GetBorderEdges(faces, borders);
    KyrVertexHashTable vertices;
    for (int i = 0; i < borders.Size(); ++i)
      if (auto* edge = dynamic_cast<KyrEdge*>(borders.Get(i))) EndsOf(edge, vertices);
    for (int i = 0; i < vertices.Size(); ++i)
      RadialFaces(configuration, dynamic_cast<KyrVertex*>(vertices.Get(i)), body, found);
  } else {
    for (int i = 0; i < faces.Size(); ++i) {
      KyrCell* face = faces.Get(i);
      KyrVqCell* vq = face ? KyrOrxTopologyImpl::GetImplementVqCell(face) : nullptr;
      if (!vq) InvalidData(__LINE__);
      KyrListPtrKyrCell neighbours;
      vq->CellNeighbours(body, neighbours);
      for (KyrCell* neighbour : neighbours)
        if (Dimension(neighbour) == 2) found.Insert(neighbour);
    }
  }
  if (tangency) {
    KyrListPtrKyrFace seeds, selected;
    // What was found becomes the seeds of the selection. The walk around vertices can also bring
    // input faces, and these take part as seeds.
    for (int i = 0; i < found.Size(); ++i) seeds.Append(dynamic_cast<KyrFace*>(found.Get(i)));
    if (KyrFailed(KyrGMTessformSelectFacesBasic(body, seeds, TANGENCY, selected, nullptr, true,
                                                configuration, false)))
      InvalidData(__LINE__);
    for (KyrFace* face : selected)
      if (face) found.Insert(face);
  }
  // The input faces are filtered last because both the search and the tangency step may bring them
  // in.
  for (int i = 0; i < found.Size(); ++i)
    if (!faces.Locate(found.Get(i))) adjacent.Insert(found.Get(i));
}

// Leaves the grouping to the body, while the overload without a body links faces through the edges
// shared inside the table and has a step limit. The outputs are reset first, so a null body gives
// null and 0.
void KyrGMTopoUtilities::GetGroupsOfConnectedFaces(KyrBody* body, const KyrFaceHashTable& faces,
                                                   KyrFaceHashTable*& groups, unsigned int& count) {
  groups = nullptr;
  count = 0;
  if (!body) return;
  GroupByBody(body, faces, groups, count, [](KyrCell* cell) { return cell; });
}

void KyrGMTopoUtilities::GetGroupsOfConnectedEdges(KyrBody* body, const KyrEdgeHashTable& edges,
                                                   KyrEdgeHashTable*& groups, unsigned int& count) {
  groups = nullptr;
  count = 0;
  if (!body) return;
  // The grouped cells go through ConvertToEdge before they are stored, and a cell for which it
  // gives null is left out. A group can therefore hold fewer edges than its size in the body's
  // answer.
  GroupByBody(body, edges, groups, count,
              [](KyrCell* cell) -> KyrCell* { return KyrTopRibObject::ConvertToEdge(cell); });
}

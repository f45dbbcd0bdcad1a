// Adjacency of cells (whether two cells or sets touch, the cells next to given ones, the cells
// several cells share) and the extraction of vertices, bounding cells and the cells of
// declarative manifolds.

#include <unordered_map>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;

// Accepts a null cell and answers null for it, so callers have a single result to test.
KyrVqCell* Vq(KyrCell* cell) { return cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr; }

// Gives -1 for a null cell or one without an implementation object, a value that matches none of
// the dimensions 0, 1 and 2 tested by GetAllVertices.
int DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = Vq(cell);
  return vq ? vq->GetDimension() : -1;
}

// Locate returns a 1-based position, with 0 for "not found". Null entries of the first list are
// skipped, so two lists that both hold a null do not count as touching. An empty list on either
// side gives false.
template <class T>
bool Meet(const KyrListPtrOf<T>& first, const KyrListPtrOf<T>& second) {
  for (T* entry : first)
    if (entry && second.Locate(entry) != 0) return true;
  return false;
}

// Intersects in place, keeping the order and any repeats of `running`. The survivors go into a
// separate list because `running` is being iterated. Nulls are not filtered: one stays if `other`
// holds a null too.
template <class T>
void Keep(KyrListPtrOf<T>& running, const KyrListPtrOf<T>& other) {
  KyrListPtrOf<T> kept;
  for (T* entry : running)
    if (other.Locate(entry) != 0) kept.Append(entry);
  running = kept;
}

// Both outputs are reset first, so a null edge leaves two nulls and callers must test each end
// before using it.
void Ends(KyrEdge* edge, KyrVertex*& start, KyrVertex*& end) {
  start = end = nullptr;
  if (edge) edge->GetVertices(&start, &end);
}

// Builds a new list on each call, so loops that compare one face with many should fetch that
// face's edges once beforehand.
KyrListPtrKyrEdge BoundaryEdges(KyrFace* face) {
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(face, edges);
  return edges;
}

// The cells of `dimension` under `cell` (its own sub-cells; emptied first).
KyrListPtrKyrCell SubCells(KyrCell* cell, int dimension) {
  KyrListPtrKyrCell cells;
  // A null cell, or one without an implementation object, leaves the list empty instead of
  // failing.
  if (KyrVqCell* vq = Vq(cell)) vq->GetAllCells(cells, static_cast<short>(dimension));
  return cells;
}

// Takes the vertices from the face's sub-cells of dimension 0, not from its boundary edges. A null
// face gives an empty list.
KyrListPtrKyrVertex VerticesOf(KyrFace* face) {
  KyrListPtrKyrVertex vertices;
  for (KyrCell* cell : SubCells(face, 0))
    if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) vertices.Append(vertex);
  vertices.RemoveDuplicates();
  return vertices;
}
}  // namespace

// ---- Connection tests.

bool KyrGMTessformUtilities::AreConnected(KyrEdge& first, KyrEdge& second) {
  KyrVertex *a[2], *b[2];
  Ends(&first, a[0], a[1]);
  Ends(&second, b[0], b[1]);
  // All four pairings are compared because the edges may run in opposite directions: A-B and C-B
  // meet end to end. The test on `x` keeps two missing ends from matching each other.
  for (KyrVertex* x : a)
    for (KyrVertex* y : b)
      if (x && x == y) return true;
  return false;
}

// Two faces need a common boundary edge to be connected; touching at a single vertex is not
// enough.
bool KyrGMTessformUtilities::AreConnected(KyrFace& first, KyrFace& second) {
  return Meet(BoundaryEdges(&first), BoundaryEdges(&second));
}

// Compares with the edges GetBorders yields for the manifold as a whole, not with the edges of
// each of its faces.
bool KyrGMTessformUtilities::AreConnected(KyrFace& face, KyrCellManifold& manifold) {
  KyrListPtrKyrEdge borders;
  GetBorders(&manifold, borders);
  return Meet(BoundaryEdges(&face), borders);
}

// Appends every connected face to `out` without emptying it, so the return value, not the size of
// `out`, tells whether this call found one.
bool KyrGMTessformUtilities::AreConnected(KyrFace& face, const KyrListPtrKyrFace& faces,
                                          KyrListPtrKyrFace& out) {
  // Fetched once, since it is compared with every face in the list.
  const KyrListPtrKyrEdge own = BoundaryEdges(&face);
  bool found = false;
  for (KyrFace* other : faces) {
    if (!other) Invalid(__LINE__);
    if (Meet(own, BoundaryEdges(other))) {
      out.Append(other);
      found = true;
    }
  }
  return found;
}

// Uses the borders of the list taken as one set, whereas the overload with `out` tests face by
// face. The two can therefore answer differently for an edge between two listed faces.
bool KyrGMTessformUtilities::AreConnected(KyrFace& face, const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrEdge borders;
  GetBorders(faces, borders, nullptr, 0, nullptr);
  return Meet(BoundaryEdges(&face), borders);
}

// Works on cells of mixed dimension by reducing both sides to vertices, so one shared vertex is
// enough here, unlike the face overloads, which need a shared edge.
bool KyrGMTessformUtilities::AreConnected(const KyrListPtrKyrCell& first,
                                          const KyrListPtrKyrCell& second) {
  KyrListPtrKyrVertex a, b;
  GetAllVertices(first, a);
  GetAllVertices(second, b);
  return Meet(a, b);
}

// One common end vertex connects the lists. A null edge in either list is refused by
// GetVerticesFromEdges through Invalid.
bool KyrGMTessformUtilities::AreConnected(const KyrListPtrKyrEdge& first,
                                          const KyrListPtrKyrEdge& second) {
  KyrListPtrKyrVertex a, b;
  GetVerticesFromEdges(first, a);
  GetVerticesFromEdges(second, b);
  return Meet(a, b);
}

bool KyrGMTessformUtilities::AreConnected(const KyrListPtrKyrFace& first,
                                          const KyrListPtrKyrFace& second) {
  KyrListPtrKyrEdge a, b;
  GetBorders(first, a, nullptr, 0, nullptr);
  GetBorders(second, b, nullptr, 0, nullptr);
  return Meet(a, b);
}

// ---- Adjacency searches.

KyrFace* KyrGMTessformUtilities::GetOtherFace(KyrEdge* edge, KyrFace* face, KyrBody* body,
                                              KyrShell* shell) {
  if (!edge || !shell || !body) {
    KyrOrxnull("KyrGMTessformUtilities", __LINE__);
    return nullptr;
  }
  // Preset to null so that an edge with a single face on the shell reports a null neighbour.
  KyrFace* faces[2] = {nullptr, nullptr};
  KyrTopTools::GetBnddFacesOnShell(edge, shell, body, faces, 2);
  // With faces {F, G}, passing F gives G and passing G gives F; with {F, null}, passing F gives
  // null. A face that is neither of the two gets faces[0], so `face` should be one that the edge
  // bounds.
  return faces[0] == face ? faces[1] : faces[0];
}

// Appends one entry per edge crossed, with no removal of repeats: a neighbour reached over two
// edges appears twice. Faces of the input list can appear too, so {A, B} sharing an edge yields
// both B and A.
void KyrGMTessformUtilities::GetAdjacentFaces(const KyrListPtrKyrFace& faces, KyrBody& body,
                                              KyrListPtrKyrFace& out) {
  for (KyrFace* face : faces) {
    if (!face) continue;
    for (KyrEdge* edge : BoundaryEdges(face)) {
      // Reset for each edge so that a neighbour found over the previous edge cannot be appended
      // again.
      KyrFace* other = nullptr;
      if (edge) GetAdjacentFace(*face, *edge, body, other);
      if (other) out.Append(other);
    }
  }
}

void KyrGMTessformUtilities::GetAdjacentEdges(KyrSoftwareConfiguration* configuration,
                                              KyrEdge& edge, KyrBody& body,
                                              KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  KyrVertex *ends[2];
  Ends(&edge, ends[0], ends[1]);
  for (KyrVertex* vertex : ends) {
    if (!vertex) continue;
    KyrListPtrKyrEdge around;
    GetAdjacentEdges(configuration, vertex, &body, around);
    // The edge itself is among those around its own vertices and is left out. The Locate test
    // keeps an edge that meets both ends from being listed twice.
    for (KyrEdge* other : around)
      if (other != &edge && out.Locate(other) == 0) out.Append(other);
  }
}

// Appends to `out` the candidates that share an end vertex with any reference edge. A candidate
// that is itself a reference edge also passes the test if it has an end vertex.
void KyrGMTessformUtilities::GetAdjacentEdgeList(const KyrListPtrKyrEdge& reference,
                                                 const KyrListPtrKyrEdge& candidates,
                                                 KyrListPtrKyrEdge& out) {
  KyrListPtrKyrVertex vertices;
  GetVerticesFromEdges(reference, vertices);
  for (KyrEdge* candidate : candidates) {
    if (!candidate) Invalid(__LINE__);
    KyrVertex *ends[2];
    Ends(candidate, ends[0], ends[1]);
    // Both ends sit in one condition so that a candidate touching at both is appended once.
    if ((ends[0] && vertices.Locate(ends[0]) != 0) || (ends[1] && vertices.Locate(ends[1]) != 0))
      out.Append(candidate);
  }
}

// A face adjacent to all the given ones must be adjacent to the first, so only the first face's
// neighbours are examined. An empty input leaves `out` as it was.
void KyrGMTessformUtilities::GetCommonAdjacentFaces(const KyrListPtrKyrFace& faces, KyrBody& body,
                                                    KyrListPtrKyrFace& out) {
  if (faces.Size() == 0) return;
  if (!faces[1]) Invalid(__LINE__);
  KyrListPtrKyrFace first, adjacent;
  first.Append(faces[1]);
  GetAdjacentFaces(first, body, adjacent);
  for (KyrFace* candidate : adjacent) {
    if (!candidate) Invalid(__LINE__);
    bool qualifies = true;
    // Starts at 2 because adjacency to faces[1] is already established. For {A, B, C} where A has
    // neighbours B and D, B is rejected as a listed face, and D is kept only if it shares an edge
    // with both B and C.
    for (int i = 2; i <= faces.Size() && qualifies; ++i) {
      // The dereference on the next line relies on Invalid not returning.
      if (!faces[i]) Invalid(__LINE__);
      qualifies = faces[i] != candidate && AreConnected(*faces[i], *candidate);
    }
    if (qualifies) out.Append(candidate);
  }
}

// ---- Common cells.

void KyrGMTessformUtilities::GetCommonEdges(KyrFace& first, KyrFace& second,
                                            KyrListPtrKyrEdge& out) {
  // Emptied before the implementation test, so the early return gives an empty result, not a stale
  // one.
  out.RemoveAll();
  KyrVqCell* vq = Vq(&first);
  if (!vq) return;
  KyrListPtrKyrCell cells;
  vq->GetCommonBorderCells(&second, 1, cells, -1);
  for (KyrCell* cell : cells)
    if (auto* edge = dynamic_cast<KyrEdge*>(cell)) out.Append(edge);
}

// Finds the edges that bound every face in the list and appends them to `out`, unlike the two-face
// overload, which replaces its content. A single face yields all its boundary edges.
void KyrGMTessformUtilities::GetCommonEdges(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& out) {
  if (faces.Size() == 0) return;
  // Every entry is checked before any work, so a null face is refused before `out` changes.
  for (int i = 1; i <= faces.Size(); ++i)
    if (!faces[i]) Invalid(__LINE__);
  KyrListPtrKyrEdge running = BoundaryEdges(faces[1]);
  // For borders {e1, e2, e3}, {e2, e3} and {e3, e4}, `running` shrinks from three edges to {e2,
  // e3} and then to {e3}.
  for (int i = 2; i <= faces.Size(); ++i) Keep(running, BoundaryEdges(faces[i]));
  running.RemoveDuplicates();
  out.Append(running);
}

// Same intersection as the list overload of GetCommonEdges, with a tolerant contract: `out` is
// replaced, and fewer than two faces or a null face give an empty result instead of an error.
void KyrGMTessformUtilities::GetCommonEdgesFromFaces(const KyrListPtrKyrFace& faces,
                                                     KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  if (faces.Size() < 2) return;
  for (KyrFace* face : faces)
    if (!face) return;
  KyrListPtrKyrEdge running = BoundaryEdges(faces[1]);
  for (int i = 2; i <= faces.Size(); ++i) Keep(running, BoundaryEdges(faces[i]));
  running.RemoveDuplicates();
  out = running;
}

// Returns null when the faces have no common edge or fewer than two are given. Two or more common
// edges are treated as invalid data, so call it only where at most one is possible.
KyrEdge* KyrGMTessformUtilities::GetCommonEdgeFromFaces(const KyrListPtrKyrFace& faces) {
  KyrListPtrKyrEdge edges;
  GetCommonEdgesFromFaces(faces, edges);
  if (edges.Size() > 1) Invalid(__LINE__);
  return edges.Size() == 1 ? edges[1] : nullptr;
}

// Collects edges shared by any pair, not by all faces. If A and B share e1, and B and C share e2,
// the result is {e1, e2}, where GetCommonEdgesFromFaces would give nothing.
void KyrGMTessformUtilities::GetCommonEdgesBetweenTwofaces(const KyrListPtrKyrFace& faces,
                                                           KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  if (faces.Size() < 2) return;
  for (int i = 1; i <= faces.Size(); ++i)
    for (int j = i + 1; j <= faces.Size(); ++j) {
      if (!faces[i] || !faces[j]) Invalid(__LINE__);
      KyrListPtrKyrEdge common;
      GetCommonEdges(*faces[i], *faces[j], common);
      out.Append(common);
    }
  // An edge common to three faces is found by three pairs, hence the clean-up.
  out.RemoveDuplicates();
}

// Pairs every face of one list with every face of the other. Null faces are skipped, and a face
// present in both lists is also compared with itself.
void KyrGMTessformUtilities::GetCommonBoundingEdges(const KyrListPtrKyrFace& first,
                                                    const KyrListPtrKyrFace& second,
                                                    KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  for (KyrFace* a : first)
    for (KyrFace* b : second) {
      if (!a || !b) continue;
      KyrListPtrKyrEdge common;
      GetCommonEdges(*a, *b, common);
      out.Append(common);
    }
  out.RemoveDuplicates();
}

// Fills three parallel lists: edges[k] is shared by firstFaces[k] and secondFaces[k]. Repeated
// edges are kept on purpose of that pairing, since removing them from one list would shift its
// indices against the others.
void KyrGMTessformUtilities::GetCommonBoundingEdges(const KyrListPtrKyrFace& first,
                                                    const KyrListPtrKyrFace& second,
                                                    KyrListPtrKyrEdge& edges,
                                                    KyrListPtrKyrFace& firstFaces,
                                                    KyrListPtrKyrFace& secondFaces) {
  edges.RemoveAll();
  firstFaces.RemoveAll();
  secondFaces.RemoveAll();
  for (KyrFace* a : first)
    for (KyrFace* b : second) {
      if (!a || !b) continue;
      KyrListPtrKyrEdge common;
      GetCommonEdges(*a, *b, common);
      for (KyrEdge* edge : common) {
        edges.Append(edge);
        firstFaces.Append(a);
        secondFaces.Append(b);
      }
    }
}

void KyrGMTessformUtilities::GetCommonEdgesFromCellManifolds(
    const KyrListPtrKyrCellManifold& manifolds, KyrListPtrKyrEdge& out) {
  out.RemoveAll();
  if (manifolds.Size() < 2) return;
  KyrListPtrKyrEdge running;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    // One null manifold makes the whole result empty instead of raising an error.
    if (!manifolds[i]) {
      out.RemoveAll();
      return;
    }
    KyrListPtrKyrEdge own;
    GetBorders(manifolds[i], own);
    // The first manifold seeds the intersection; intersecting with the initially empty list would
    // always give nothing.
    if (i == 1)
      running = own;
    else
      Keep(running, own);
  }
  out = running;
}

void KyrGMTessformUtilities::GetCommonVertices(KyrEdge& first, KyrEdge& second,
                                               KyrListPtrKyrVertex& out) {
  out.RemoveAll();
  KyrVertex *a[2], *b[2];
  Ends(&first, a[0], a[1]);
  Ends(&second, b[0], b[1]);
  for (KyrVertex* vertex : a)
    if (vertex && (vertex == b[0] || vertex == b[1])) out.Append(vertex);
}

void KyrGMTessformUtilities::GetCommonVertices(KyrFace& first, KyrFace& second,
                                               KyrListPtrKyrVertex& out) {
  // Assignment replaces the caller's content; the order of the result is that of the first face's
  // vertices.
  out = VerticesOf(&first);
  Keep(out, VerticesOf(&second));
}

// Narrows the two-face result by the third face, so it can only shrink from there.
void KyrGMTessformUtilities::GetCommonVertices(KyrFace& first, KyrFace& second, KyrFace& third,
                                               KyrListPtrKyrVertex& out) {
  GetCommonVertices(first, second, out);
  Keep(out, VerticesOf(&third));
}

// Reaches vertices through boundary edges, where the two- and three-face overloads read the faces'
// sub-cells of dimension 0. A null face or edge is an error, and one face alone gives all its
// boundary vertices.
void KyrGMTessformUtilities::GetCommonVertices(const KyrListPtrKyrFace& faces,
                                               KyrListPtrKyrVertex& out) {
  out.RemoveAll();
  KyrListPtrKyrVertex running;
  for (int i = 1; i <= faces.Size(); ++i) {
    if (!faces[i]) Invalid(__LINE__);
    KyrListPtrKyrEdge edges = BoundaryEdges(faces[i]);
    for (KyrEdge* edge : edges)
      if (!edge) Invalid(__LINE__);
    KyrListPtrKyrVertex own;
    GetVerticesFromEdges(edges, own);
    if (i == 1)
      running = own;
    else
      Keep(running, own);
  }
  if (running.Size() != 0) out.Append(running);
}

// Intersects the end vertices of the manifolds' border edges. The result is appended and `out` is
// not emptied, in contrast to the overload for a list of faces.
void KyrGMTessformUtilities::GetCommonVertices(const KyrListPtrKyrCellManifold& manifolds,
                                               KyrListPtrKyrVertex& out) {
  KyrListPtrKyrVertex running;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) Invalid(__LINE__);
    KyrListPtrKyrEdge borders;
    GetBorders(manifolds[i], borders);
    KyrListPtrKyrVertex own;
    GetVerticesFromEdges(borders, own);
    if (i == 1)
      running = own;
    else
      Keep(running, own);
  }
  if (running.Size() != 0) out.Append(running);
}

// Finds vertices used at least twice among the edges, not vertices common to all: A-B, B-C and C-D
// give B and C.
void KyrGMTessformUtilities::GetCommonVerticeFromEdges(const KyrListPtrKyrEdge& edges,
                                                       KyrListPtrKyrVertex& out) {
  out.RemoveAll();
  if (edges.Size() < 2) return;
  std::unordered_map<KyrVertex*, int> count;
  KyrListPtrKyrVertex order;
  for (KyrEdge* edge : edges) {
    if (!edge) Invalid(__LINE__);
    KyrVertex *ends[2];
    Ends(edge, ends[0], ends[1]);
    // The counter is 0 only at the first encounter, so `order` holds each vertex once. It is
    // needed because iterating the unordered_map would give no dependable order.
    for (KyrVertex* vertex : ends)
      if (vertex && count[vertex]++ == 0) order.Append(vertex);
  }
  for (KyrVertex* vertex : order)
    if (count[vertex] > 1) out.Append(vertex);
}

// Fills parallel lists: vertices[k] is an end of both firstEdges[k] and secondEdges[k]. A vertex
// where several edge pairs meet is repeated once per pair, so the lists must not be deduplicated
// separately.
void KyrGMTessformUtilities::GetCommonExtremityVertices(const KyrListPtrKyrEdge& first,
                                                        const KyrListPtrKyrEdge& second,
                                                        KyrListPtrKyrVertex& vertices,
                                                        KyrListPtrKyrEdge& firstEdges,
                                                        KyrListPtrKyrEdge& secondEdges) {
  vertices.RemoveAll();
  firstEdges.RemoveAll();
  secondEdges.RemoveAll();
  for (KyrEdge* a : first)
    for (KyrEdge* b : second) {
      if (!a || !b) continue;
      KyrListPtrKyrVertex common;
      GetCommonVertices(*a, *b, common);
      for (KyrVertex* vertex : common) {
        vertices.Append(vertex);
        firstEdges.Append(a);
        secondEdges.Append(b);
      }
    }
}

// `faces` must point to two consecutive lists, one per side; both are read without a null test.
void KyrGMTessformUtilities::GetCommonBoundingVertices(const KyrListPtrKyrFace* const faces,
                                                       KyrListPtrKyrVertex& out) {
  out.RemoveAll();
  KyrListPtrKyrVertex sides[2];
  for (int s = 0; s < 2; ++s) {
    KyrListPtrKyrEdge edges;
    for (KyrFace* face : faces[s])
      if (face) edges.Append(BoundaryEdges(face));
    // Has to precede the next call, because GetVerticesFromEdges raises an error on a null edge.
    edges.RemoveNulls();
    GetVerticesFromEdges(edges, sides[s]);
  }
  for (KyrVertex* vertex : sides[0])
    if (sides[1].Locate(vertex) != 0) out.Append(vertex);
}

// Intersects the cells of `count` manifold lists, starting from the first list and narrowing with
// each further one. With a count of 1 the loop does not run and the first list's cells are
// returned.
void KyrGMTessformUtilities::GetCommonCells(int count, const KyrListPtrKyrCellManifold* const lists,
                                            int dimension, KyrListPtrKyrCell& out) {
  out.RemoveAll();
  if (count == 0) return;
  KyrListPtrKyrCell reference;
  GetAllCells(lists[0], reference, dimension);
  // A negative dimension and 65535 both ask for all dimensions; SubCells then receives -1 in
  // either case.
  const bool any = dimension < 0 || dimension == 65535;
  for (int k = 1; k < count; ++k) {
    KyrListPtrKyrCell cells;
    for (KyrCellManifold* manifold : lists[k]) {
      if (!manifold) continue;
      KyrListPtrKyrCell own;
      manifold->GetCells(own);
      for (KyrCell* cell : own) {
        if (!cell) {
          KyrOrxnull("KyrGMTessformUtilities", __LINE__);
          continue;
        }
        // Every dimension takes the cell with all its sub-cells, as the reference list does.
        if (any || DimensionOf(cell) != dimension)
          cells.Append(SubCells(cell, any ? -1 : dimension));
        // For dimension 1, a face contributes its edges through the branch above, while a cell
        // that is itself an edge is added here.
        if (any || DimensionOf(cell) == dimension) cells.Append(cell);
      }
    }
    cells.RemoveDuplicates();
    Intersection(reference, cells, out);
    // Once nothing is common, further lists cannot add anything, and `out` is already the empty
    // answer.
    if (out.Size() == 0) return;
    // The narrowed list becomes the input of the next round, so each list is compared with what
    // survived all earlier ones.
    reference = out;
  }
  out = reference;
}

// Both indices are 1-based and refer to the first list that contains the edge. They are written
// only on success, so callers must check the return value before reading them.
bool KyrGMTessformUtilities::LocateEdge(KyrEdge* edge, const KyrListPtrListPOfKyrEdge& lists,
                                        int& listIndex, int& position) {
  if (!edge) return false;
  for (int i = 1; i <= lists.Size(); ++i) {
    if (!lists[i]) continue;
    if (const int at = lists[i]->Locate(edge)) {
      listIndex = i;
      position = at;
      return true;
    }
  }
  return false;
}

bool KyrGMTessformUtilities::LocateFace(KyrFace* face, const KyrListPtrListPOfKyrFace& lists,
                                        int& listIndex, int& position) {
  if (!face) return false;
  for (int i = 1; i <= lists.Size(); ++i) {
    // Null lists are skipped but still counted, so listIndex remains a valid index into `lists`.
    if (!lists[i]) continue;
    if (const int at = lists[i]->Locate(face)) {
      listIndex = i;
      position = at;
      return true;
    }
  }
  return false;
}

// ---- Vertices, bounding cells and the cells of declarative manifolds.

void KyrGMTessformUtilities::GetVerticesFromEdges(const KyrListPtrKyrEdge& edges,
                                                  KyrListPtrKyrVertex& vertices) {
  // Replaces the content of `vertices`. The result holds no nulls and each vertex once, which
  // callers such as GetCommonBoundingVertices rely on to avoid repeats.
  vertices.RemoveAll();
  for (KyrEdge* edge : edges) {
    if (!edge) Invalid(__LINE__);
    KyrVertex *ends[2];
    Ends(edge, ends[0], ends[1]);
    vertices.Append(ends[0]);
    vertices.Append(ends[1]);
  }
  // Missing ends were appended unchecked above and are dropped here in one pass.
  vertices.RemoveNulls();
  vertices.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetVerticesFromFace(KyrFace* face, KyrListPtrKyrVertex& vertices) {
  if (!face) Invalid(__LINE__);
  vertices = VerticesOf(face);
  vertices.RemoveNulls();
}

void KyrGMTessformUtilities::GetVerticesFromFaces(const KyrListPtrKyrFace& faces,
                                                  KyrListPtrKyrVertex& vertices) {
  vertices.RemoveAll();
  for (KyrFace* face : faces) {
    if (!face) Invalid(__LINE__);
    vertices.Append(VerticesOf(face));
  }
  vertices.RemoveNulls();
  // Neighbouring faces share vertices, so the combined list needs this even though each face's own
  // list has no repeats.
  vertices.RemoveDuplicates();
}

// Adds to `vertices` without emptying it, and the final clean-up also removes repeats the caller
// had left there. Cells of dimension 3 or of unknown dimension contribute nothing.
void KyrGMTessformUtilities::GetAllVertices(const KyrListPtrKyrCell& cells,
                                            KyrListPtrKyrVertex& vertices) {
  KyrListPtrKyrEdge edges;
  for (KyrCell* cell : cells) {
    switch (DimensionOf(cell)) {
      case 2:
        if (auto* face = dynamic_cast<KyrFace*>(cell)) vertices.Append(VerticesOf(face));
        break;
      case 1:
        if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Append(edge);
        break;
      case 0:
        if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) vertices.Append(vertex);
        break;
      default:
        break;
    }
  }
  // Edges are gathered first and reduced to distinct ones so that each has its ends read once.
  edges.RemoveDuplicates();
  for (KyrEdge* edge : edges) {
    KyrVertex *ends[2];
    Ends(edge, ends[0], ends[1]);
    for (KyrVertex* vertex : ends)
      if (vertex) vertices.Append(vertex);
  }
  vertices.RemoveDuplicates();
}

// Appends each border cell once per call, in the order met, even when several cells share it.
// Entries already in `out` beforehand are not compared.
void KyrGMTessformUtilities::GetBoundingCells(const KyrListPtrKyrCell& cells,
                                              KyrListPtrKyrCell& out) {
  std::unordered_set<KyrCell*> seen;
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    KyrListPtrKyrCell bounding;
    GetBorders(*cell, bounding);
    for (KyrCell* border : bounding)
      if (border && seen.insert(border).second) out.Append(border);
  }
}

void KyrGMTessformUtilities::GetCells(const KyrDeclarativeManifold& manifold,
                                      KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  KyrListPtrKyrCellManifold own;
  // The cast lets a const manifold be passed to GetCellManifolds; the results are collected in a
  // local list.
  const_cast<KyrDeclarativeManifold&>(manifold).GetCellManifolds(own);
  std::unordered_set<KyrCell*> seen;
  for (KyrCellManifold* cellManifold : own) {
    if (!cellManifold) continue;
    KyrListPtrKyrCell its;
    cellManifold->GetCells(its);
    // insert reports true only for a new cell, so one shared by several cell manifolds is listed
    // once while the order of discovery is kept.
    for (KyrCell* cell : its)
      if (cell && seen.insert(cell).second) cells.Append(cell);
  }
}

// Goes through a local list because the single-manifold overload empties its output. Repeats are
// removed within each manifold only: a cell belonging to two of them appears twice in `cells`.
void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrDeclarativeManifold& manifolds,
                                      KyrListPtrKyrCell& cells) {
  for (KyrDeclarativeManifold* manifold : manifolds) {
    if (!manifold) Invalid(__LINE__);
    KyrListPtrKyrCell own;
    GetCells(*manifold, own);
    cells.Append(own);
  }
}

void KyrGMTessformUtilities::GetFaces(const KyrDeclarativeManifold& manifold,
                                      KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold own;
  const_cast<KyrDeclarativeManifold&>(manifold).GetCellManifolds(own);
  faces.RemoveAll();
  GetFaces(own, faces);
}

// Does not empty `edges` itself, unlike GetFaces above, so what happens to earlier content is
// decided by the cell-manifold overload.
void KyrGMTessformUtilities::GetEdges(const KyrDeclarativeManifold& manifold,
                                      KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCellManifold own;
  const_cast<KyrDeclarativeManifold&>(manifold).GetCellManifolds(own);
  GetEdges(own, edges);
}

// Concatenates the lists in order after whatever `cells` already holds, keeping repeats. A null
// list is an error, while an empty one adds nothing.
void KyrGMTessformUtilities::GetCellList(const KyrListPtrListPOfKyrCell& lists,
                                         KyrListPtrKyrCell& cells) {
  for (KyrListPtrKyrCell* list : lists) {
    if (!list) Invalid(__LINE__);
    cells.Append(*list);
  }
}


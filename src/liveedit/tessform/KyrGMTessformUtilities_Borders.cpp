// Borders of cell sets: the cells that bound exactly one member of a set, the free borders of a
// skin body, and the edges of the outer and inner loops of faces.

#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVisitLocatedDomains.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
using KyrGMTessformUtilitiesShared::Invalid;
using KyrGMTessformUtilitiesShared::DimensionOf;

// Counts the cells met by the boundary iterations of `cells` (null entries skipped) and gives
// those met once, in the order first met; `edgesOnly` counts only edges.
template <class Out>
void MetOnce(const KyrListPtrKyrCell& cells, bool edgesOnly, Out& out) {
  // Tallies how many times each border is met. For two faces with edges a, b, c and c, d, e, the
  // count of c reaches 2, so a, b, d and e are given. A border listed twice by a single cell
  // reaches 2 as well and drops out.
  std::unordered_map<KyrCell*, int> count;
  KyrListPtrKyrCell order;
  for (KyrCell* cell : cells) {
    if (!cell) continue;
    KyrListPtrKyrCell bounding;
    KyrGMTessformUtilities::GetBorders(*cell, bounding);
    for (KyrCell* border : bounding) {
      if (!border || (edgesOnly && DimensionOf(border) != 1)) continue;
      if (count[border]++ == 0) order.Append(border);
    }
  }
  // Walks the list and not the map, whose iteration order is unspecified, so that the result
  // follows the order of the input.
  for (KyrCell* cell : order)
    if (count[cell] == 1) {
      using Entry = typename std::remove_reference<decltype(*out[1])>::type;
      // The entry type is read from out[1] inside decltype, which is not evaluated, so an empty
      // list is not indexed. This lets one template fill both edge lists and cell lists.
      out.Append(dynamic_cast<Entry*>(cell));
    }
}

// Counts distinct faces: F, F shrinks to one face and the edge is free, F, G leaves two and it is
// not, and an edge that bounds no face is not free either.
bool IsFreeEdge(KyrEdge* edge, KyrBody* body) {
  KyrListPtrKyrFace faces;
  TopologicalBasic::GetBnddFaces(edge, body, faces);
  faces.RemoveDuplicates();
  return faces.Size() == 1;
}

// The domains of `face` with their locations, in the face's order.
template <class Visit>
void ForEachLoop(KyrFace* face, Visit visit) {
  KyrVisitLocatedDomains(KyrOrxTopologyImpl::GetImplementVqFace(face),
                         [&](KyrVqDomain* domain, short location) {
                           KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
                           // Answering true lets the walk go on past a domain that is not a loop;
                           // a false answer from visit ends it.
                           if (!loop) return true;
                           KyrListPtrKyrCell cells;
                           loop->GetAllCells(cells, 1);
                           KyrListPtrKyrEdge edges;
                           for (KyrCell* cell : cells)
                             if (auto* edge = dynamic_cast<KyrEdge*>(cell)) edges.Append(edge);
                           return static_cast<bool>(visit(location, edges));
                         });
}
}  // namespace

// A face manifold's borders are the edges met once by its faces' boundaries; an edge
// manifold's borders are its edges.
void KyrGMTessformUtilities::GetBorders(const KyrListPtrKyrCellManifold& manifolds,
                                        KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  KyrListPtrKyrCell cells;
  // GetCells adds to the list, so the cells of all manifolds are pooled before anything is
  // counted. An edge between two face manifolds is then met twice and is no border of the set.
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) manifold->GetCells(cells);
  if (cells.Size() == 0) return;
  if (!cells[1]) Invalid(__LINE__);
  // The first cell settles the dimension for the whole pool: cells of another dimension are
  // skipped in either branch, and a first cell that is neither face nor edge raises the error.
  const int dimension = DimensionOf(cells[1]);
  if (dimension == 2) {
    KyrListPtrKyrCell faces;
    for (KyrCell* cell : cells)
      if (DimensionOf(cell) == 2) faces.Append(cell);
    MetOnce(faces, true, edges);
  } else if (dimension == 1) {
    for (KyrCell* cell : cells)
      if (auto* edge = DimensionOf(cell) == 1 ? dynamic_cast<KyrEdge*>(cell) : nullptr)
        edges.Append(edge);
    // An edge listed by several manifolds is kept once here, whereas the face branch drops an edge
    // met twice.
    edges.RemoveDuplicates();
  } else {
    Invalid(__LINE__);
  }
}

void KyrGMTessformUtilities::GetBorders(const KyrDeclarativeManifold& manifold,
                                        KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCellManifold manifolds;
  const_cast<KyrDeclarativeManifold&>(manifold).GetCellManifolds(manifolds);
  GetBorders(manifolds, edges);
}

void KyrGMTessformUtilities::GetBorders(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) {
  // Emptied before the cells are read, so the input and output must be different lists.
  out.RemoveAll();
  MetOnce(cells, false, out);
}

void KyrGMTessformUtilities::GetBorders(const KyrListPtrKyrCellManifold& manifolds,
                                        KyrListPtrKyrCell& out) {
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) manifold->GetCells(cells);
  GetBorders(cells, out);
}

// Fills two parallel lists: faces[i] is the one face that out[i] bounds in the body. Both stay
// empty for a volumic body. An edge given twice is reported twice, since repeats are not filtered
// here.
void KyrGMTessformUtilities::GetFreeBorderEdges(const KyrListPtrKyrEdge& edges, KyrBody& body,
                                                KyrListPtrKyrEdge& out, KyrListPtrKyrFace& faces) {
  out.RemoveAll();
  faces.RemoveAll();
  if (KyrtfoBodyUtil::IsVolumic(&body)) return;
  for (KyrEdge* edge : edges) {
    if (!edge) continue;
    KyrListPtrKyrFace bounded;
    TopologicalBasic::GetBnddFaces(edge, &body, bounded);
    bounded.RemoveDuplicates();
    if (bounded.Size() != 1) continue;
    out.Append(edge);
    faces.Append(bounded[1]);
  }
}

void KyrGMTessformUtilities::GetFreeBorderEdges(const KyrListPtrKyrFace& faces, KyrBody& body,
                                                KyrListPtrKyrEdge& out,
                                                KyrListPtrKyrFace& outFaces) {
  out.RemoveAll();
  outFaces.RemoveAll();
  if (KyrtfoBodyUtil::IsVolumic(&body)) return;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrListPtrKyrEdge edges;
    GetBorders(face, edges);
    for (KyrEdge* edge : edges) {
      // Neighbouring faces can offer the same edge, so one already reported is skipped; this also
      // keeps the two output lists the same length.
      if (!edge || out.Locate(edge) != 0) continue;
      KyrListPtrKyrFace bounded;
      TopologicalBasic::GetBnddFaces(edge, &body, bounded);
      bounded.RemoveDuplicates();
      if (bounded.Size() != 1) continue;
      out.Append(edge);
      outFaces.Append(bounded[1]);
    }
  }
}

unsigned char KyrGMTessformUtilities::IsBorderEdge(KyrEdge* edge, KyrBody* body) {
  if (!body || !edge || KyrtfoBodyUtil::IsVolumic(body)) return 0;
  return IsFreeEdge(edge, body) ? 1 : 0;
}

unsigned char KyrGMTessformUtilities::IsFreeBorderFace(KyrFace* face, KyrBody* body) {
  if (!face || !body || KyrtfoBodyUtil::IsVolumic(body)) return 0;
  KyrListPtrKyrEdge edges;
  GetBorders(face, edges);
  for (KyrEdge* edge : edges)
    if (edge && IsFreeEdge(edge, body)) return 1;
  return 0;
}

unsigned char KyrGMTessformUtilities::IsFreeBorderFaces(const KyrListPtrKyrFace& faces,
                                                        KyrBody& body) {
  if (KyrtfoBodyUtil::IsVolumic(&body)) return 0;
  KyrListPtrKyrEdge borders;
  // Tests the borders of the faces taken together, where IsFreeBorderFace tests those of one face.
  GetBorders(faces, borders, nullptr, 0, nullptr);
  for (KyrEdge* edge : borders)
    if (edge && IsFreeEdge(edge, &body)) return 1;
  return 0;
}

// Keeps the edges that are not free in the body. Without a body, or with a volumic one, the list
// is left as it is.
void KyrGMTessformUtilities::RemoveBorderEdges(KyrListPtrKyrEdge& edges, KyrBody* body) {
  if (!body || KyrtfoBodyUtil::IsVolumic(body)) return;
  KyrListPtrKyrEdge kept;
  for (KyrEdge* edge : edges) {
    // The error is raised before the list is assigned, so the caller's edges are unchanged when a
    // null entry is met.
    if (!edge) Invalid(__LINE__);
    if (!IsFreeEdge(edge, body)) kept.Append(edge);
  }
  edges = kept;
}

// Adds to out without emptying it, so edges already there take part in the cancelling: one that a
// face's outer loop meets again is removed.
void KyrGMTessformUtilities::GetEdgesFromOuterLoop(const KyrListPtrKyrFace& faces,
                                                   KyrListPtrKyrEdge& out) {
  for (KyrFace* face : faces) {
    if (!face) return;
    KyrListPtrKyrEdge repeated;
    ForEachLoop(face, [&](short location, const KyrListPtrKyrEdge& edges) {
      if (location != 1) return true;
      for (KyrEdge* edge : edges) {
        // With outer loops a, b and then b, c, the second face finds b already held, notes it and
        // adds c; once its walk ends b is removed, leaving a and c.
        if (out.Locate(edge) != 0) {
          if (repeated.Locate(edge) == 0) repeated.Append(edge);
        } else {
          out.Append(edge);
        }
      }
      return true;
    });
    for (KyrEdge* edge : repeated) out.RemoveValue(edge);
  }
}

void KyrGMTessformUtilities::GetEdgesFromInnerLoop(const KyrListPtrKyrFace& faces,
                                                   KyrListPtrKyrEdge& out) {
  for (KyrFace* face : faces) {
    if (!face) return;
    ForEachLoop(face, [&](short location, const KyrListPtrKyrEdge& edges) {
      // Edges are added loop by loop with no emptying and no removal of repeats.
      if (location == -1) out.Append(edges);
      return true;
    });
  }
}

void KyrGMTessformUtilities::GetEdgeFromOuterLoop(KyrCellManifold* manifold,
                                                  KyrListPtrKyrEdge& out,
                                                  KyrListPtrKyrFace* outFaces) {
  if (!manifold) Invalid(__LINE__);
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  // Collected apart from the caller's lists, so that what those already hold does not count as a
  // repeat and an error leaves them untouched.
  KyrListPtrKyrEdge collected, repeated;
  KyrListPtrKyrFace collectedFaces;
  for (KyrCell* cell : cells) {
    if (!cell) Invalid(__LINE__);
    auto* face = DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr;
    if (!face) continue;
    // The location is not tested here, unlike in the version for a list of faces: the first loop
    // met is the one taken.
    ForEachLoop(face, [&](short, const KyrListPtrKyrEdge& edges) {
      for (KyrEdge* edge : edges) {
        if (!edge) Invalid(__LINE__);
        if (collected.Locate(edge) != 0) {
          repeated.Append(edge);
        } else {
          collected.Append(edge);
          collectedFaces.Append(face);
        }
      }
      return false;  // the first domain only
    });
  }
  for (KyrEdge* edge : repeated) {
    const int at = collected.Locate(edge);
    // An edge met three times stands twice in the repeated list; the first pass removes it and the
    // second finds nothing.
    if (at == 0) continue;
    // The same position goes from both lists, which keeps each edge beside the face that brought
    // it.
    collected.RemovePosition(at);
    collectedFaces.RemovePosition(at);
  }
  out.Append(collected);
  if (outFaces) outFaces->Append(collectedFaces);
}

// Keeps the edges met once over all faces of the body, with the face of each at the same position.
// Neither list is emptied, so they must come in empty or already matched for the positions to
// agree.
void KyrGMTessformUtilities::GetBorderEdgeList(KyrBody& body, KyrListPtrKyrEdge& edges,
                                               KyrListPtrKyrFace* faces) {
  KyrListPtrKyrCell cells;
  body.GetAllCells(cells, 2);
  std::unordered_set<KyrEdge*> remembered;
  for (KyrCell* cell : cells) {
    auto* face = dynamic_cast<KyrFace*>(cell);
    if (!face) continue;
    KyrListPtrKyrEdge own;
    GetBorders(face, own);
    for (KyrEdge* edge : own) {
      const int at = edges.Locate(edge);
      if (at != 0) {
        edges.RemovePosition(at);
        if (faces && at <= faces->Size()) faces->RemovePosition(at);
        // Remembering a removed edge stops a third face from bringing it back: F adds the edge, G
        // removes it, and H finds it remembered and skips it.
        remembered.insert(edge);
      } else if (remembered.count(edge) == 0) {
        edges.Append(edge);
        if (faces) faces->Append(face);
      }
    }
  }
}

void KyrGMTessformUtilities::GetInternalEdges(const KyrListPtrKyrFace& faces,
                                              KyrListPtrKyrEdge& out,
                                              KyrOrxHashTableWithAssoc* edgeToFaces,
                                              KyrBody* body, unsigned char noCheck) {
  out.RemoveAll();
  if (!body) {
    for (int i = 1; i <= faces.Size(); ++i)
      for (int j = i + 1; j <= faces.Size(); ++j) {
        // A face listed twice must not be paired with itself, or all its borders would pass for
        // internal edges.
        if (!faces[i] || !faces[j] || faces[i] == faces[j]) continue;
        KyrListPtrKyrEdge first, second;
        GetBorders(faces[i], first);
        GetBorders(faces[j], second);
        for (KyrEdge* edge : first) {
          // An edge shared by more than two faces is recorded once, with the first pair found;
          // pairs run (1,2), (1,3), (2,3) for three faces.
          if (second.Locate(edge) == 0 || out.Locate(edge) != 0) continue;
          out.Append(edge);
          if (edgeToFaces) {
            // The table receives a heap list that is not deleted here once inserted.
            auto* pair = new KyrListPtrKyrFace;
            pair->Append(faces[i]);
            pair->Append(faces[j]);
            edgeToFaces->Insert(edge, pair);
          }
        }
      }
    return;
  }
  KyrListPtrKyrEdge borders;
  GetBorders(faces, borders, &out, 0, nullptr);
  if (!edgeToFaces) return;
  for (KyrEdge* edge : out) {
    if (!edge) continue;
    auto* bounded = new KyrListPtrKyrFace;
    // The faces come from the whole body, so they may include some that are not in the given list,
    // unlike the pairs made without a body.
    TopologicalBasic::GetBnddFaces(edge, body, *bounded);
    bounded->RemoveDuplicates();
    if (!noCheck && bounded->Size() != 2) {
      // The list is freed first because the next call throws. Entries inserted for earlier edges
      // stay in the table.
      delete bounded;
      Invalid(__LINE__);
    }
    edgeToFaces->Insert(edge, bounded);
  }
}

// Hash-table forms of borders, adjacency and extraction; pseudo-wires, border vertices and
// closed skins.

#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTessformUtilities_Shared.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeometry.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPersistentCellInfra.h"
#include "KyrPersistentUtilities.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrVertex.h"
#include "KyrVertexHashTable.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrWire.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoPersistentContext.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// Answers topology questions on edges, faces, vertices and shells, taking and returning either
// lists or hash tables. Most of the work is a walk over the input with a filter, with the heavier
// searches left to list-based methods whose results are copied into the tables.
// OrderPseudoWireEdges is the exception: it follows a chain vertex by vertex. Some methods empty
// their output first and others add to it, so check this before reusing a container between calls.
// Lists count from 1, hash tables from 0.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", line));
}

using KyrGMTessformUtilitiesShared::DimensionOf;

// Whether a vertex of `vertices` is an extremity of `edge`.
bool MeetsEnds(KyrEdge* edge, const KyrVertexHashTable& vertices) {
  KyrVertex *start = nullptr, *end = nullptr;
  edge->GetVertices(&start, &end);
  return (start && vertices.Locate(start)) || (end && vertices.Locate(end));
}

// Every shell of the body that `body` stands for; false when there is no body behind it.
bool ShellsOf(KyrPersistentBody* body, KyrtfoPersistentContext& context,
              KyrListPtrKyrDomain& shells) {
  KyrPersistentCellInfra* infrastructure = context.GetPersistentCellInfra();
  KyrBody* real =
      body && infrastructure ? infrastructure->GetBodyFromPersistentBody(body) : nullptr;
  // False means that no body was found, which is different from true with an empty shell list; the
  // callers treat both as "not closed".
  if (!real) return false;
  real->GetAllDomains(2, 3, shells);
  return true;
}

bool IsClosedShell(KyrDomain* domain) {
  // A domain that is not a shell counts as not closed.
  auto* shell = dynamic_cast<KyrShell*>(domain);
  return shell && shell->IsClosed();
}
}  // namespace

void KyrGMTessformUtilities::GetAdjacenteEdgHT(KyrEdgeHashTable& reference,
                                               KyrEdgeHashTable& candidates,
                                               KyrEdgeHashTable& out) {
  // The vertices of all reference edges are gathered once, so each candidate needs only two
  // lookups. A candidate that is also a reference edge is not excluded, and `out` keeps its
  // earlier content.
  KyrVertexHashTable ends;
  GetVerticesFromEdges(reference, ends);
  for (int i = 0; i < candidates.Size(); ++i) {
    auto* candidate = dynamic_cast<KyrEdge*>(candidates.Get(i));
    if (!candidate) Invalid(__LINE__);
    if (MeetsEnds(candidate, ends)) out.Insert(candidate);
  }
}

KyrVertex* KyrGMTessformUtilities::GetAVertexSharedByFaceListAndAFace(
    const KyrListPtrKyrFace& faces, const KyrFace& face) {
  auto* own = const_cast<KyrFace*>(&face);
  for (KyrFace* other : faces) {
    if (!other) continue;
    KyrVertexHashTable common;
    KyrGMTopoUtilities::GetCommonVertices(own, other, common);
    // The first face in list order that has a common vertex decides, so the order of `faces` can
    // change which vertex is returned.
    if (common.Size() > 0) return dynamic_cast<KyrVertex*>(common.Get(0));
  }
  return nullptr;
}

void KyrGMTessformUtilities::GetLyingOnFacesFromWire(KyrWire& wire, KyrBody& body,
                                                     KyrListPtrKyrFace& out) {
  KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(&wire);
  if (!vq) return;
  KyrListPtrKyrCell cells;
  vq->GetAllCells(cells, 1);
  // Repeated edges are removed before the loop so that the supports of an edge are requested only
  // once.
  cells.RemoveDuplicates();
  for (KyrCell* cell : cells) {
    auto* edge = DimensionOf(cell) == 1 ? dynamic_cast<KyrEdge*>(cell) : nullptr;
    KyrVqCell* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqCell(edge) : nullptr;
    if (!vqEdge) continue;
    KyrListPtrKyrCell lyingOn;
    vqEdge->GetLyingOn(lyingOn, &body);
    for (KyrCell* support : lyingOn)
      if (auto* face = DimensionOf(support) == 2 ? dynamic_cast<KyrFace*>(support) : nullptr)
        out.Append(face);
  }
  // Two edges of the wire can lie on the same face, so faces are reduced here. This also removes
  // repeats among the faces the caller passed in.
  out.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetBordersHT(KyrFace& face, KyrEdgeHashTable& out) {
  // Unlike the form for several faces, this one replaces the content of the table.
  out.RemoveAll();
  KyrListPtrKyrEdge edges;
  GetBorders(&face, edges);
  out.Insert(edges);
}

// Counts the edges met by the faces' boundaries, in the order met; an edge met once is a border
// edge (with the face that met it), any other an internal one. The tables are added to.
void KyrGMTessformUtilities::GetBordersHT(const KyrFaceHashTable& faces, KyrEdgeHashTable& borders,
                                          KyrEdgeHashTable* internal, unsigned char firstLoopOnly,
                                          KyrFaceHashTable* borderFaces) {
  KyrListPtrKyrFace list;
  faces.ConvertTo(list);
  KyrListPtrKyrEdge border, inner;
  KyrListPtrKyrFace owners;
  // Internal edges and owner faces are requested only when the caller supplied a table for them;
  // null tells GetBorders to leave them out.
  GetBorders(list, border, internal ? &inner : nullptr, firstLoopOnly,
             borderFaces ? &owners : nullptr);
  borders.Insert(border);
  if (internal) internal->Insert(inner);
  if (borderFaces) borderFaces->Insert(owners);
}

unsigned char KyrGMTessformUtilities::HasFreeBorderEdges(KyrDeclarativeManifold& manifold,
                                                         KyrBody& body) {
  KyrListPtrKyrEdge edges;
  return GetFreeBorderEdges(manifold, body, edges);
}

unsigned char KyrGMTessformUtilities::IsBorderVertex(KyrVertex* vertex, KyrBody* body,
                                                     KyrSoftwareConfiguration* configuration) {
  if (!vertex || !body) Invalid(__LINE__);
  // A volumic body is answered before its edges are searched: none of its vertices counts as a
  // border vertex.
  if (KyrtfoBodyUtil::IsVolumic(body)) return 0;
  KyrListPtrKyrEdge around;
  GetAdjacentEdges(configuration, vertex, body, around);
  for (KyrEdge* edge : around)
    if (edge && IsBorderEdge(edge, body)) return 1;
  return 0;
}

unsigned char KyrGMTessformUtilities::AtLeastOneOuterDomain(KyrListPtrKyrDomain& domains) {
  for (KyrDomain* domain : domains) {
    // A null entry is rejected only if it comes before the first domain that matches, since a
    // match returns at once.
    if (!domain) Invalid(__LINE__);
    KyrVqDomain* vq = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
    if (vq && vq->GetLocation() == 1) return 1;
  }
  return 0;
}

// Orders the edges of a chain from its start vertex: each next edge is the first remaining one
// that has the current vertex at one end; edges that never connect stay out of the order.
long KyrGMTessformUtilities::OrderPseudoWireEdges(KyrListPtrKyrEdge& edges,
                                                  KyrListPtrKyrEdge& ordered, KyrVertex** start,
                                                  KyrVertex** end, KyrRawCollint* orientations) {
  // `ordered` is emptied before `edges` is read, so the two must be different lists.
  ordered.RemoveAll();
  KyrListPtrKyrCell cells;
  ConvertListOfEdgesToListOfCells(edges, cells);
  KyrVertex *first = nullptr, *last = nullptr;
  KyrCell* startEdge = nullptr;
  KyrCell* endEdge = nullptr;
  // The search for extremities is skipped for an empty list. Empty input therefore succeeds, and
  // like a failed search it leaves `start`, `end` and `orientations` unwritten.
  if (edges.Size() > 0 &&
      !KyrPersistentUtilities::FindPseudoWireExtremities(cells, first, last, nullptr, &startEdge,
                                                         &endEdge))
    return static_cast<long>(0x80004005);
  if (edges.Size() == 0) return 0;

  KyrListPtrKyrEdge work = edges;
  std::vector<int> signs;
  // Without a start edge from the search, the walk begins at the first edge given.
  KyrEdge* head = startEdge ? dynamic_cast<KyrEdge*>(startEdge) : edges[1];
  if (head) {
    ordered.Append(head);
    work.RemoveValue(head);
    KyrVertex *from = nullptr, *to = nullptr;
    head->GetVertices(&from, &to);
    KyrVertex* current = nullptr;
    // The sign is 1 when the edge is followed from its own start to its end, and -1 otherwise.
    // With e1 from V1 to V2, e2 from V3 to V2 and first vertex V1, e1 gets 1 and leads to V2, then
    // e2 gets -1 and leads to V3.
    if (from == first && first) {
      signs.push_back(1);
      current = to;
    } else {
      signs.push_back(-1);
      current = from;
    }
    const long remaining = work.Size();
    // Each scan places one edge or ends the loop, so the cap is not what normally stops it: 3
    // remaining edges allow 9 scans but need at most 3.
    for (long scans = remaining * remaining; work.Size() > 0 && scans > 0; --scans) {
      int found = 0;
      int sign = 0;
      for (int i = 1; i <= work.Size() && found == 0; ++i) {
        KyrEdge* edge = work[i];
        if (!edge) continue;
        KyrVertex *s = nullptr, *e = nullptr;
        edge->GetVertices(&s, &e);
        // The start is tested first, so an edge with both ends at the current vertex gets sign 1.
        // Setting `found` ends the inner loop, which keeps the moved `current` from matching a
        // second edge in the same scan.
        if (s == current) {
          found = i;
          sign = 1;
          current = e;
        } else if (e == current) {
          found = i;
          sign = -1;
          current = s;
        }
      }
      if (found == 0) break;  // the current vertex is unchanged: no later scan can connect
      ordered.Append(work[found]);
      signs.push_back(sign);
      work.RemovePosition(found);
    }
  }
  // One sign was pushed for each edge appended, so entry i describes ordered edge i. Earlier
  // content is replaced.
  if (orientations) {
    orientations->RemoveAll();
    for (int sign : signs) orientations->Append(sign);
  }
  // The extremities come from the search and not from the walk, so `end` need not be the vertex
  // where the walk stopped if some edges were left out.
  if (start) *start = first;
  if (end) *end = last;
  return 0;
}

void KyrGMTessformUtilities::GetNeighborEdgeInUnorderedPseudoWire(
    KyrSoftwareConfiguration& configuration, KyrBody& body, KyrListPtrKyrEdge& pseudoWire,
    KyrEdge& edge, KyrVertex& vertex, KyrEdge*& neighbour) {
  neighbour = nullptr;
  KyrListPtrKyrEdge around;
  GetAdjacentEdges(&configuration, &vertex, &body, around);
  // The edge is recognised by its persistent tag and not by its address, so another object with
  // the same tag is skipped too. An edge without an implementation is given tag 0.
  const int tag = edge.GetImpl() ? edge.GetImpl()->GetPersistentTag() : 0;
  for (KyrEdge* candidate : around) {
    if (!candidate || !candidate->GetImpl()) continue;
    if (candidate->GetImpl()->GetPersistentTag() == tag) continue;
    // The vertex can carry edges outside the pseudo-wire; these must not count, or they would make
    // a single neighbour look ambiguous. A null result means either no neighbour or more than one.
    if (pseudoWire.Locate(candidate) == 0) continue;
    if (neighbour) {
      neighbour = nullptr;  // two candidates: no single neighbour
      return;
    }
    neighbour = candidate;
  }
}

unsigned char KyrGMTessformUtilities::IsClosedSkin(KyrPersistentBody* body,
                                                   KyrtfoPersistentContext& context) {
  KyrListPtrKyrDomain shells;
  // No shells means not closed. Without the size test, the loop below would have nothing to reject
  // and the answer would be 1.
  if (!ShellsOf(body, context, shells) || shells.Size() == 0) return 0;
  for (KyrDomain* shell : shells)
    if (shell && !IsClosedShell(shell)) return 0;
  return 1;
}

unsigned char KyrGMTessformUtilities::IsClosedSkinExist(KyrPersistentBody* body,
                                                        KyrtfoPersistentContext& context) {
  KyrListPtrKyrDomain shells;
  if (!ShellsOf(body, context, shells)) return 0;
  // One closed shell is enough here, while IsClosedSkin needs all of them: with one closed and one
  // open shell this returns 1 and IsClosedSkin returns 0.
  for (KyrDomain* shell : shells)
    if (shell && IsClosedShell(shell)) return 1;
  return 0;
}

void KyrGMTessformUtilities::IntersectionListAndHT(const KyrListPtrKyrFace& faces,
                                                   const KyrFaceHashTable& table,
                                                   KyrListPtrKyrFace& out) {
  // `out` must not be the same list as `faces`, since it is emptied before `faces` is read. Order
  // and repeats in `faces` carry over.
  out.RemoveAll();
  for (KyrFace* face : faces)
    if (face && table.Locate(face)) out.Append(face);
}

void KyrGMTessformUtilities::ConvertListOfGeometriesToListOfCells(
    const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  for (KyrGeometry* geometry : geometries) {
    // A null geometry and an object that is not a cell both end as a null cast and are skipped, so
    // the result can be shorter than the input.
    KyrIOrxObject* object = geometry ? geometry->GetInterface() : nullptr;
    if (auto* cell = dynamic_cast<KyrCell*>(object)) cells.Append(cell);
  }
  cells.RemoveDuplicates();
}

void KyrGMTessformUtilities::ConvertListOfGeometriesToListOfFaces(
    const KyrListPtrKyrGeometry& geometries, KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  for (KyrGeometry* geometry : geometries) {
    KyrIOrxObject* object = geometry ? geometry->GetInterface() : nullptr;
    auto* cell = dynamic_cast<KyrCell*>(object);
    // `cell` can be null here, so DimensionOf has to accept null.
    if (auto* face = DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr)
      faces.Append(face);
  }
  faces.RemoveDuplicates();
}

unsigned char KyrGMTessformUtilities::GetFreeBorderEdges(KyrDeclarativeManifold& manifold,
                                                         KyrBody& body, KyrListPtrKyrEdge& out) {
  KyrListPtrKyrCellManifold manifolds;
  manifold.GetCellManifolds(manifolds);
  KyrListPtrKyrFace faces;
  for (KyrCellManifold* cellManifold : manifolds) {
    if (!cellManifold) continue;
    KyrListPtrKyrCell cells;
    cellManifold->GetCells(cells);
    for (KyrCell* cell : cells)
      if (auto* face = DimensionOf(cell) == 2 ? dynamic_cast<KyrFace*>(cell) : nullptr)
        faces.Append(face);
  }
  KyrListPtrKyrEdge edges;
  // The form for face lists also reports owner faces; they are not needed here and are dropped.
  KyrListPtrKyrFace owners;
  GetFreeBorderEdges(faces, body, edges, owners);
  // `out` is touched only when free edges exist, and then they are added after its present
  // content.
  if (edges.Size() == 0) return 0;
  out.Append(edges);
  return 1;
}

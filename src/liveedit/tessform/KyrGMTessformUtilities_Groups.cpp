// Groups of a live body and the cells of lists of cell manifolds.

#include <unordered_set>

#include "KyrBody.h"
#include "KyrCellManifoldHashTable.h"
#include "KyrError.h"
#include "KyrOrxnull.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrCell.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

// Works on lists of cell manifolds and on the groups, cells and faces behind them: it picks out
// groups that no group lists as a son, expands manifolds into cells, intersects lists, spreads
// from a seed across shared edges, tests two sets for contact and hands update statuses to
// declarative manifolds. Result lists are emptied before the inputs are read, so an output list
// must not be one of the inputs. Lists count from 1, and Locate gives 0 for an absent entry. No
// state survives a call; working tables are local.
void KyrGMTessformUtilities::GetTopCellManifoldGroups(KyrLiveBody* liveBody,
                                                      KyrListPtrKyrCellManifoldGroup& groups) {
  groups.RemoveAll();
  if (!liveBody) return;
  KyrListPtrKyrCellManifoldGroup all;
  liveBody->GetAllCellManifoldGroups(all);
  // Sons of all groups are gathered before any group is judged, because a son may stand in the
  // list ahead of its parent. With G1 holding G2 and a separate G3, the set is {G2} and the answer
  // is G1, G3.
  std::unordered_set<KyrCellManifoldGroup*> sons;
  for (int i = 1; i <= all.Size(); ++i) {
    // A live body never holds a null group: one is damage, not something to pass over.
    if (!all[i])
      KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", __LINE__));
    KyrListPtrKyrCellManifoldGroup own;
    all[i]->GetSons(own);
    for (int k = 1; k <= own.Size(); ++k) sons.insert(own[k]);
  }
  for (int i = 1; i <= all.Size(); ++i)
    if (sons.count(all[i]) == 0) groups.Append(all[i]);
}

void KyrGMTessformUtilities::GetAllCells(const KyrListPtrKyrCellManifold& manifolds,
                                         KyrListPtrKyrCell& cells, int dimension) {
  cells.RemoveAll();
  // A negative dimension and 65535 both ask for cells of every dimension.
  const bool all = dimension < 0 || dimension == 65535;
  std::unordered_set<KyrCell*> seen;
  // The set decides whether a cell is new while the list keeps the order of first meeting, so an
  // edge shared by two faces comes out once, at its first place.
  auto add = [&](KyrCell* cell) {
    if (cell && seen.insert(cell).second) cells.Append(cell);
  };
  for (int i = 1; i <= manifolds.Size(); ++i) {
    if (!manifolds[i]) continue;
    KyrListPtrKyrCell own;
    manifolds[i]->GetCells(own);
    for (int c = 1; c <= own.Size(); ++c) {
      if (!own[c]) {
        KyrOrxnull("KyrGMTessformUtilities", __LINE__);
        continue;
      }
      KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(own[c]);
      if (!cell) continue;
      // The manifold's own cell counts only when its dimension matches. Asked for dimension 1, a
      // face (dimension 2) is not added itself, but its edges are, through the branch below.
      if (all || cell->GetDimension() == dimension) add(own[c]);
      KyrListPtrKyrCell bounding;
      if (all) {
        // Lower dimensions are walked downwards: a face gives its edges (d = 1), then its vertices
        // (d = 0). The list is emptied at each turn so that it holds one dimension at a time.
        for (int d = cell->GetDimension() - 1; d >= 0; --d) {
          bounding.RemoveAll();
          cell->GetAllCells(bounding, static_cast<short>(d));
          for (int b = 1; b <= bounding.Size(); ++b) add(bounding[b]);
        }
      } else if (cell->GetDimension() > dimension) {
        // Reached only by cells of higher dimension than the one asked for; a vertex contributes
        // nothing to a request for edges.
        cell->GetAllCells(bounding, static_cast<short>(dimension));
        for (int b = 1; b <= bounding.Size(); ++b) add(bounding[b]);
      }
    }
  }
}

void KyrGMTessformUtilities::Intersection(const KyrListPtrKyrCellManifold& first,
                                          const KyrListPtrKyrCellManifold& second,
                                          KyrListPtrKyrCellManifold& out) {
  // The result follows the order of the first list, and an entry repeated there is repeated here,
  // since only membership in the second list is tested.
  out.RemoveAll();
  for (int i = 1; i <= first.Size(); ++i)
    if (second.Locate(first[i]) != 0) out.Append(first[i]);
}

void KyrGMTessformUtilities::Intersection(const KyrListPtrKyrCell& first,
                                          const KyrListPtrKyrCell& second, KyrListPtrKyrCell& out) {
  out.RemoveAll();
  for (int i = 1; i <= first.Size(); ++i)
    if (second.Locate(first[i]) != 0) out.Append(first[i]);
}

namespace {
// The faces among the cells of `manifold`.
void FacesOfManifold(KyrCellManifold* manifold, KyrListPtrKyrFace& faces) {
  if (!manifold) return;
  KyrListPtrKyrCell cells;
  manifold->GetCells(cells);
  for (int i = 1; i <= cells.Size(); ++i)
    if (auto* face = dynamic_cast<KyrFace*>(cells[i])) faces.Append(face);
}

// The faces of `body` that share an edge with `face`, other than `face`.
void FacesAcrossEdges(KyrFace* face, KyrBody* body, KyrListPtrKyrFace& out) {
  // Goes from the face to its border edges and from each edge to the faces it bounds in the body.
  // Locate keeps a neighbour that shares two edges with the face from being listed twice.
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(face, edges);
  for (int e = 1; e <= edges.Size(); ++e) {
    KyrFace* bounded[8] = {};
    const int count = KyrTopTools::GetBnddFacesOnShell(edges[e], nullptr, body, bounded, 8);
    // The count is bounded by the array size as well, so at most eight faces per edge are read.
    for (int k = 0; k < count && k < 8; ++k)
      if (bounded[k] && bounded[k] != face && out.Locate(bounded[k]) == 0) out.Append(bounded[k]);
  }
}
}  // namespace

// Floods from the faces of the seed through the faces of the allowed manifolds, then turns the
// faces reached back into manifolds. The seed's own faces start the flood even when the seed is
// not among the allowed manifolds.
void KyrGMTessformUtilities::PropagateCellManifold(KyrSoftwareConfiguration*, KyrCellManifold* seed,
                                                   KyrBody* body,
                                                   const KyrListPtrKyrCellManifold& allowed,
                                                   KyrListPtrKyrCellManifold& out) {
  out.RemoveAll();
  KyrLiveBody* liveBody = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (!seed || !liveBody) return;
  KyrListPtrKyrFace permitted;
  for (int i = 1; i <= allowed.Size(); ++i) FacesOfManifold(allowed[i], permitted);
  KyrListPtrKyrFace reached;
  FacesOfManifold(seed, reached);
  // The list serves as its own work queue: Size() is read again at each turn, so faces appended
  // below are visited later. From A, with B next to A and C next to B, it grows A, then A B, then
  // A B C. The Locate test on it makes the loop end, since a face enters by this loop only once.
  for (int i = 1; i <= reached.Size(); ++i) {
    KyrListPtrKyrFace across;
    FacesAcrossEdges(reached[i], body, across);
    for (int a = 1; a <= across.Size(); ++a)
      if (permitted.Locate(across[a]) != 0 && reached.Locate(across[a]) == 0)
        reached.Append(across[a]);
  }
  // Several reached faces may belong to one manifold, which is listed once. The seed is reported
  // only if the caller also put it in the allowed list.
  for (int i = 1; i <= reached.Size(); ++i) {
    KyrCellManifold* manifold = liveBody->GetCellManifoldFromCell(reached[i]);
    if (manifold && out.Locate(manifold) == 0 &&
        (manifold != seed || allowed.Locate(seed) != 0))
      out.Append(manifold);
  }
}

// Two sets touch when their border cells (the cells met once by the boundaries of their cells)
// meet; with `throughVertices`, two edge sets also touch where their inner vertices meet.
bool KyrGMTessformUtilities::AreConnected(const KyrListPtrKyrCellManifold& first,
                                          const KyrListPtrKyrCellManifold& second,
                                          bool throughVertices) {
  KyrListPtrKyrCell firstBorders, secondBorders;
  GetBorders(first, firstBorders);
  GetBorders(second, secondBorders);
  for (KyrCell* cell : firstBorders)
    if (secondBorders.Locate(cell) != 0) return true;
  // Reached when no border cell is shared. The looser vertex test needs borders on both sides, and
  // line by line below they must be edges.
  if (!throughVertices || firstBorders.Size() == 0 || secondBorders.Size() == 0) return false;
  auto isEdge = [](KyrCell* cell) {
    KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    return vq && vq->GetDimension() == 1;
  };
  // Only the first border cell of each set is examined, so its dimension stands for the whole
  // list.
  if (!isEdge(firstBorders[1]) || !isEdge(secondBorders[1])) return false;
  KyrListPtrKyrEdge firstEdges, secondEdges;
  GetEdges(firstBorders, firstEdges);
  GetEdges(secondBorders, secondEdges);
  KyrListPtrKyrVertex ends, firstInner, secondInner;
  // The inner vertices are compared and the extremities are left aside, so two chains of edges
  // that meet only at their end vertices do not count as touching here.
  GetExtremities(firstEdges, ends, &firstInner);
  GetExtremities(secondEdges, ends, &secondInner);
  for (KyrVertex* vertex : firstInner)
    if (secondInner.Locate(vertex) != 0) return true;
  return false;
}

// The status reaches the implementation object of the declarative manifold that owns each cell
// manifold; entries that are null, have no owner or have another kind of implementation are passed
// over.
void KyrGMTessformUtilities::SetUpToDateStatus(const KyrListPtrKyrCellManifold& manifolds,
                                               const KyrListPtrKyrCellManifold& collisions,
                                               int status) {
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrDeclarativeManifold* owner = manifolds[i] ? manifolds[i]->GetDeclarativeManifold() : nullptr;
    auto* impl = owner ? dynamic_cast<KyrDeclarativeManifoldOrx*>(owner->GetImpl()) : nullptr;
    if (!impl) continue;
    if (status == -2) {
      // For -2 every manifold with such an implementation is marked not up to date, but only those
      // in the collision list then receive -2 itself. The mark is set first so that the status is
      // the last call made for a collision.
      impl->SetNotUpToDate();
      if (collisions.Locate(manifolds[i]) != 0) impl->SetUpdateStatus(-2);
    } else {
      impl->SetUpdateStatus(status);
    }
  }
}

void KyrGMTessformUtilities::SetUpToDateStatus(const KyrListPtrKyrCellManifold& manifolds,
                                               const KyrCellManifoldHashTable* collisions,
                                               int status) {
  // The table is required even when the status is not -2 and it would not be consulted, unlike the
  // list form, where an empty list simply means no collisions.
  if (!collisions)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrGMTessformUtilities", __LINE__));
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrDeclarativeManifold* owner = manifolds[i] ? manifolds[i]->GetDeclarativeManifold() : nullptr;
    auto* impl = owner ? dynamic_cast<KyrDeclarativeManifoldOrx*>(owner->GetImpl()) : nullptr;
    if (!impl) continue;
    if (status == -2) {
      impl->SetNotUpToDate();
      if (collisions->Locate(manifolds[i])) impl->SetUpdateStatus(-2);
    } else {
      impl->SetUpdateStatus(status);
    }
  }
}

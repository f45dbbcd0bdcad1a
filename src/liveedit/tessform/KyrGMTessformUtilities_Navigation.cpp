#include <unordered_map>
#include <utility>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
KyrEdge* AsEdge(KyrCell* cell) {
  return cell && cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)
             ? dynamic_cast<KyrEdge*>(cell)
             : nullptr;
}
}  // namespace

namespace {
// The edges of the first loop of `face` (none without domain).
void FirstLoopEdges(KyrFace* face, KyrListPtrKyrEdge& edges) {
  KyrVqFace* vq = KyrOrxTopologyImpl::GetImplementVqFace(face);
  const KyrVqLocatedDomains* domains = vq ? vq->GetDomains() : nullptr;
  if (!domains || domains->Size() == 0) return;
  KyrVqDomain* domain = nullptr;
  short location = 0;
  domains->Access(0, domain, location);
  KyrListPtrKyrCell cells;
  if (domain) domain->GetAllCells(cells, 1);
  for (KyrCell* cell : cells)
    if (KyrEdge* edge = AsEdge(cell)) edges.Append(edge);
}
}  // namespace

// An edge is a border of the set when it bounds one face of it only (a seam of one face is a
// border), inner when it bounds two faces or more. With `firstLoopOnly` only the edges of each
// face's first loop count.
void KyrGMTessformUtilities::GetBorders(const KyrListPtrKyrFace& faces, KyrListPtrKyrEdge& borders,
                                        KyrListPtrKyrEdge* inner, unsigned char firstLoopOnly,
                                        KyrListPtrKyrFace* borderFaces) {
  borders.RemoveAll();
  if (inner) inner->RemoveAll();
  if (borderFaces) borderFaces->RemoveAll();
  // Each edge is counted every time a boundary walk meets it (an edge that one loop uses twice
  // lies inside the set) and keeps the face that met it first.
  KyrListPtrKyrEdge order;
  std::unordered_map<KyrEdge*, std::pair<int, KyrFace*>> met;
  for (KyrFace* face : faces) {
    if (!face) continue;
    KyrListPtrKyrEdge edges;
    if (firstLoopOnly) {
      KyrListPtrKyrEdge firstLoop;
      FirstLoopEdges(face, firstLoop);
      GetBorders(face, edges);
      for (int i = edges.Size(); i >= 1; --i)
        if (firstLoop.Locate(edges[i]) == 0) edges.RemovePosition(i);
    } else {
      GetBorders(face, edges);
    }
    for (KyrEdge* edge : edges) {
      if (!edge) continue;
      std::pair<int, KyrFace*>& entry = met[edge];
      if (entry.first++ == 0) {
        order.Append(edge);
        entry.second = face;
      }
    }
  }
  for (KyrEdge* edge : order) {
    const std::pair<int, KyrFace*>& entry = met[edge];
    if (entry.first == 1) {
      borders.Append(edge);
      if (borderFaces) borderFaces->Append(entry.second);
    } else if (inner) {
      inner->Append(edge);
    }
  }
}

void KyrGMTessformUtilities::GetBorders(KyrCellManifold* manifold, KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCellManifold one;
  if (manifold) one.Append(manifold);
  GetBorders(one, edges);
}

void KyrGMTessformUtilities::GetExtremities(const KyrListPtrKyrEdge& edges,
                                            KyrListPtrKyrVertex& extremities,
                                            KyrListPtrKyrVertex* inner) {
  GetExtremities(edges, extremities, inner, nullptr);
}

void KyrGMTessformUtilities::GetCells(const KyrListPtrKyrCellManifold& manifolds,
                                      KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) manifold->GetCells(cells);
}

void KyrGMTessformUtilities::GetEdges(const KyrListPtrKyrCellManifold& manifolds,
                                      KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrCell cells;
  GetCells(manifolds, cells);
  GetEdges(cells, edges);
}

void KyrGMTessformUtilities::GetDeclManifolds(const KyrListPtrKyrCellManifold& manifolds,
                                              KyrListPtrKyrDeclarativeManifold& declaratives) {
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) declaratives.Append(manifold->GetDeclarativeManifold());
  declaratives.RemoveDuplicates();
}

void KyrGMTessformUtilities::GetAdjacentEdges(KyrSoftwareConfiguration*, KyrVertex* vertex,
                                              KyrBody* body, KyrListPtrKyrEdge& edges) {
  edges.RemoveAll();
  if (!vertex || !body) return;
  KyrListPtrKyrCell bounded;
  TopologicalBasic::GetBnddCells(vertex, body, bounded);
  for (KyrCell* cell : bounded)
    if (KyrEdge* edge = AsEdge(cell)) edges.Append(edge);
  edges.RemoveDuplicates();
}

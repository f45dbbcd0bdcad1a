// The faces around a face (through the edges of its loops), the cells two faces share, and the
// cells of a face's domains.

#include <cstdlib>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdge.h"
#include "KyrTopBRepCache.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

/// The face cell-neighbours behaviour (switch "FaceCellNeighbours", 1 when unset): 0 the
/// generic scan, 2 the fast walk with the face's B-rep cache, any other value the fast walk.
int FaceCellNeighboursSwitch() { return KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours(); }

/// Tells the topology debug recorder, when there is one and it is not held back, the neighbours
/// found for `face` in `body` with the status of the query.
void TellNeighboursToDebug(KyrVqFace* face, KyrBody* body, KyrListPtrKyrCell& cells,
                           long status) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCellNeighbours(static_cast<KyrCell*>(face->GetInterface()), body,
                                            cells, status);
}
}  // namespace

long KyrVqFace::CellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells) {
  return CellNeighbours_Private(body, cells);
}

// The fast walk goes round each loop's ring of uses; every other use of each edge in a loop of
// another face gives that face, once, in the order met. A modeler error during the walk is a
// failure, and a failed walk leaves the B-rep cache as it was: a partial list stored there would
// be answered as the neighbours by every later query.
long KyrVqFace::CellNeighbours_Private(KyrBody* body, KyrListPtrKyrCell& cells) {
  const int mode = FaceCellNeighboursSwitch();
  if (mode == 0) return KyrVqCell::CellNeighbours_Private(body, cells);
  cells.RemoveAll();
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  KyrVqLocatedDomains* domains = GetDomains();
  if (!vq || !domains || !GetInterface()) {
    KyrOrxnull();
    return kFailure;
  }
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "CellNeighbours", 1);
  if (!HasUpwardLinksInContextOfBody(vq)) {
    TellNeighboursToDebug(this, body, cells, 0);
    return 0;
  }
  KyrTopBRepCache* cache = nullptr;
  if (mode == 2 &&
      KyrTopBRepCache::GetBRepCache(body, static_cast<KyrCell*>(GetInterface()), cache, 1) &&
      cache && cache->GetNeighbourCount() != -1) {
    cache->AppendNeighbours(cells);
    TellNeighboursToDebug(this, body, cells, 0);
    return 0;
  }
  std::vector<KyrVqFace*> found;
  bool failed = false;
  try {
    for (int i = 0; i < domains->Size(); ++i) {
      KyrVqLoop* loop = (*domains)[i] ? (*domains)[i]->CastToLoop() : nullptr;
      if (!loop) continue;
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* use = first; use;) {
        KyrVqEdge* edge = use->IsEC() == KyrSubdBooleanTrue ? use->GetVqEdge() : nullptr;
        KyrSubdArrayMemEdgeP* others = edge ? &edge->GetOccurences() : nullptr;
        for (int k = 0; others && k < others->GetCount(); ++k) {
          KyrSubdEdge* other = (*others)[k];
          if (!other || other->IsEC() != KyrSubdBooleanTrue) continue;
          KyrVqEdgeDomain* domain = other->RetrieveEdgeDomain();
          if (!domain || domain == loop) continue;
          KyrVqLoop* otherLoop = domain->CastToLoop();
          KyrSubdBoundingFace* subdFace = otherLoop ? otherLoop->RetrieveFace() : nullptr;
          KyrVqFace* face = subdFace ? subdFace->GetVqFace() : nullptr;
          if (!face || face == this) continue;
          bool known = false;
          for (KyrVqFace* f : found) known = known || f == face;
          if (!known) found.push_back(face);
        }
        use = loop->GetNextEdgeInDomain(use);
        if (use == first) break;
      }
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    failed = true;
  }
  for (KyrVqFace* face : found) cells.Append(static_cast<KyrCell*>(face->GetInterface()));
  if (cache && !failed) cache->StoreNeighbours(cells);
  const long status = failed ? kFailure : 0;
  TellNeighboursToDebug(this, body, cells, status);
  if (failed) KyrOrxnull();
  return status;
}

void KyrVqFace::GetBoundingCells(KyrListPtrKyrCell& cells, short dimension) {
  const KyrVqLocatedDomains* domains = GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    if (!domain || (dimension != -1 && domain->GetDimension() != dimension)) continue;
    KyrListPtrKyrCell own;
    domain->GetAllCells(own, domain->GetDimension());
    cells.Append(own);
  }
}

void KyrVqFace::GetCommonBorderCellsImpl(KyrVqCell* other, short depth, KyrListPtrKyrCell& cells,
                                         short dimension) {
  KyrVqFace* face = other ? other->CastToFace() : nullptr;
  if (!face) {
    KyrOrxnull();
    return;
  }
  if (depth < 1) return;
  KyrListPtrKyrCell edges;
  GetBoundingCells(edges, 1);
  if (face == this) {
    if (dimension == 1 || dimension == -1) cells.Append(edges);
    if (depth >= 2 && (dimension == 0 || dimension == -1)) {
      for (int i = 1; i <= edges.Size(); ++i) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
        KyrVqVertex* start = nullptr;
        KyrVqVertex* end = nullptr;
        if (edge) edge->GetVerticesImpl(&start, &end);
        if (start) cells.Append(static_cast<KyrCell*>(start->GetInterface()));
        if (end) cells.Append(static_cast<KyrCell*>(end->GetInterface()));
      }
    }
    return;
  }
  KyrListPtrKyrCell otherEdges;
  face->GetBoundingCells(otherEdges, 1);
  if (dimension == 1 || dimension == -1)
    for (int i = 1; i <= edges.Size(); ++i)
      if (otherEdges.Locate(edges[i]) != 0) cells.Append(edges[i]);
  if (depth >= 2 && (dimension == 0 || dimension == -1)) {
    for (int i = 1; i <= edges.Size(); ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
      for (int j = 1; edge && j <= otherEdges.Size(); ++j)
        if (KyrVqEdge* otherEdge = KyrOrxTopologyImpl::GetImplementVqEdge(otherEdges[j]))
          edge->GetCommonBorderCellsImpl(otherEdge, static_cast<short>(depth - 1), cells,
                                         dimension);
    }
  }
}

bool KyrVqFace::IsConnectedTo(KyrVqFace* other) {
  KyrListPtrKyrCell cells;
  GetCommonBorderCellsImpl(other, 2, cells, -1);
  return cells.Size() > 0;
}

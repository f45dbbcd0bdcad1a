// The cells around an edge (through its vertices) and the vertices two edges share.

#include <cstdlib>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEnvironment.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTopBRepFaceCellNeighbours.h"
#include "KyrTopTools.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
constexpr long kFailure = static_cast<long>(0x80004005);

/// The face cell-neighbours behaviour (switch "FaceCellNeighbours", 1 when unset): 0 asks for
/// the generic scan.
int CellNeighboursSwitch() { return KyrTopBRepFaceCellNeighbours::GetFaceCellNeighbours(); }
}  // namespace

long KyrVqEdge::CellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells) {
  return CellNeighbours_Private(body, cells);
}

// The upward links of each end vertex, from the last to the first, give the edges that end
// there and, through a vertex-in-face or vertex-in-volume domain, its owning cell.
long KyrVqEdge::CellNeighbours_Private(KyrBody* body, KyrListPtrKyrCell& cells) {
  if (CellNeighboursSwitch() == 0) return KyrVqCell::CellNeighbours_Private(body, cells);
  cells.RemoveAll();
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq || !GetInterface()) {
    KyrOrxnull();
    return kFailure;
  }
  if (vq->GetUpwardLinksBody() != vq) vq->EnsureInverseCache(vq, "CellNeighbours", 1);
  if (!HasUpwardLinksInContextOfBody(vq)) return 0;
  std::vector<KyrVqTopology*> found;
  for (KyrVqVertex* vertex : {startVertex_, endVertex_}) {
    for (int i = vertex ? vertex->GetNumberOfUpwardLinks(0) - 1 : -1; i >= 0; --i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      vertex->GetUpwardLink(i, upper, link);
      KyrVqTopology* cell = upper;
      if (KyrVqDomain* domain = upper ? upper->CastToDomain() : nullptr) {
        if (domain->GetNbOwnerEntries() != 1 || !domain->GetOwnerEntry(0)) {
          KyrOrxnull();
          return kFailure;
        }
        cell = domain->GetOwnerEntry(0);
      }
      if (!cell || cell == this || cell->IsBody()) continue;
      bool known = false;
      for (KyrVqTopology* t : found) known = known || t == cell;
      if (!known) found.push_back(cell);
    }
  }
  for (KyrVqTopology* cell : found) cells.Append(static_cast<KyrCell*>(cell->GetInterface()));
  return 0;
}

// Only vertices lie below an edge: one step down, and a filter that lets vertices through.
void KyrVqEdge::GetCommonBorderCellsImpl(KyrVqCell* other, short depth, KyrListPtrKyrCell& cells,
                                         short dimension) {
  KyrVqEdge* edge = other ? other->CastToEdge() : nullptr;
  if (!edge) {
    KyrOrxnull();
    return;
  }
  if (depth < 1 || dimension > 0) return;
  KyrVqVertex* mine[2] = {startVertex_, endVertex_};
  if (edge == this) {
    for (KyrVqVertex* vertex : mine)
      if (vertex) cells.Append(static_cast<KyrCell*>(vertex->GetInterface()));
    return;
  }
  const KyrVqVertex* theirs[2] = {edge->startVertex_, edge->endVertex_};
  for (KyrVqVertex* vertex : mine)
    for (const KyrVqVertex* end : theirs)
      if (vertex && vertex == end) cells.Append(static_cast<KyrCell*>(vertex->GetInterface()));
}

long KyrVqEdge::GetBorderedFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                 KyrRawCollKyrLONG32& sides) {
  return KyrTopTools::GetBorderedFaces(body, static_cast<KyrCell*>(GetInterface()), faces, sides,
                                       1);
}

// The cells of a body that bound a domain.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopJournalToolsCells.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

// A cell of a lower dimension than its domain's cells is kept when it lies on the domain's
// border: it bounds nothing in the body, or fewer than two of the domain's upper cells.
void KyrTopDomainBoundingCells(KyrBody* body, KyrListPtrKyrCell& cells, int dimension,
                               KyrDomain* domain) {
  if (!body || dimension < -1 || dimension > 3) return;
  if (!domain) {
    KyrListPtrKyrCell own;
    body->GetAllCells(own, static_cast<short>(dimension));
    for (int i = own.Size(); i >= 1; --i)
      if (KyrTopJournalToolsCells::NbBoundedCells(own[i], body, 1) < 2) cells.Append(own[i]);
    return;
  }
  KyrVqDomain* impl = KyrOrxTopologyImpl::GetImplementVqDomain(domain);
  if (!impl) return;
  KyrListPtrKyrCell candidates;
  impl->GetAllCells(candidates, static_cast<short>(dimension));
  KyrCellHashTable upper(7);
  bool filter = false;
  if (dimension == -1) {
    for (KyrCell* cell : candidates) upper.Insert(cell);
    filter = true;
  } else if (dimension < impl->GetLowDimension()) {
    KyrListPtrKyrCell next;
    impl->GetAllCells(next, static_cast<short>(dimension + 1));
    for (KyrCell* cell : next) upper.Insert(cell);
    filter = true;
  }
  for (KyrCell* cell : candidates) {
    if (!filter) {
      cells.Append(cell);
      continue;
    }
    KyrVqCell* cellImpl = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    KyrTopology** bounded = nullptr;
    unsigned char* sides = nullptr;
    const unsigned count =
        cellImpl ? cellImpl->GetBoundedCellsAndSides(body, true, bounded, false, sides) : 0;
    int inUpper = 0;
    for (unsigned k = 0; k < count; ++k) {
      KyrCell* boundedCell = KyrTopJournalToolsCells::AsCell(bounded[k]);
      if (boundedCell && upper.Locate(boundedCell)) ++inUpper;
    }
    delete[] bounded;
    delete[] sides;
    if (count == 0 || inUpper < 2) cells.Append(cell);
  }
}

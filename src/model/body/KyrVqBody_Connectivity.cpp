// The body's record of the cells detected with non-trivial connectivity.

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrGMTopUntrivialConnectivity.h"
#include "KyrListTypes.h"
#include "KyrOrxExclusive.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"

void KyrVqBody::SetDetectedWithUntrivialConnectivity(KyrCell* cell) {
  if (!cell) return;
  SetStateFlags(kDetectedConnectivity);
  if (!GetDetectedCells()) SetDetectedCells(new KyrCellHashTable(8));
  GetDetectedCells()->Insert(cell);
}

bool KyrVqBody::HasBeenDetectedWithUntrivialConnectivity(KyrCell* cell) const {
  if (!(GetStateFlags() & kDetectedConnectivity)) return false;
  if (!cell || !GetDetectedCells()) return true;
  return GetDetectedCells()->Locate(cell) != nullptr;
}

// Inactivation of the body ends the records' attachment: a record keeps what it holds but no
// longer answers for a cell whose upward links are gone.
void KyrVqBody::ReleaseConnectivityRecords() {
  const KyrOrxExclusive* meta = KyrGMTopUntrivialConnectivity::MetaInstance();
  KyrListPtrKyrCell cells;
  GetAllCells(cells, -1);
  for (KyrCell* cell : cells) {
    KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
    if (!vqCell) continue;
    while (KyrOrxExclusive* record = KyrOrxExclusive::ExtensionSearchByMeta(vqCell, meta))
      KyrOrxExclusive::ExtensionRemove(vqCell, record);
  }
  ClearStateFlags(kHoldsConnectivityRecords);
}

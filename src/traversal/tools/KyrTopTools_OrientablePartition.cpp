/*
 * Passes the partition request unchanged to KyrVqConnectedCells; the caller's own `orientations`,
 * `groups` and `status` are handed through by reference.
 */
#include "KyrRawColl.h"
#include "KyrTopTools.h"
#include "KyrVqConnectedCells.h"

void KyrTopTools::MinimalPartitionForOrientableSolutions(
    const KyrListPtrKyrCell& cells, KyrRawCollint& orientations, KyrBody* body,
    KyrListPtrKyrConnectedCellsIterator& groups, int& status) {
  KyrVqConnectedCells::MinimalPartitionForOrientableSolutions(cells, orientations, body, groups,
                                                              status);
}

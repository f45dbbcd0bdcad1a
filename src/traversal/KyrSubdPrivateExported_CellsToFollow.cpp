/*
 * Hands the bodies and the caller's table straight to the engine procedure that fills it.
 */
#include "KyrSubdPrivateExported.h"
#include "KyrVqGetMultiCellsToFollow.h"

void KyrSubdPrivateExported::GetMultiCellsToFollow(KyrListPtrKyrBody& bodies,
                                                   HashTableAssocTable& table) {
  KyrVqGetMultiCellsToFollow(bodies, table);
}

/*
 * Defines the domain-creation entry point, whose whole body is the KYR_NOT_YET_BUILT macro.
 */
#include "KyrTopCreateDomainsFromCells.h"

#include "KyrNotYetBuilt.h"

void KyrTopCreateDomainsFromCells(KyrBody*, const KyrListPtrKyrCell&, const KyrRawCollint&,
                                  KyrListPtrKyrDomain*) {
  KYR_NOT_YET_BUILT("KyrTopCreateDomainsFromCells");
}

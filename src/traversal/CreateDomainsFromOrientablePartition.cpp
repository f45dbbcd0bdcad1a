/*
 * Reports the partition function by name as not yet built, without reading its arguments.
 */
#include "CreateDomainsFromOrientablePartition.h"

#include "KyrNotYetBuilt.h"

void CreateDomainsFromOrientablePartition(KyrBody*, const KyrListPtrKyrCell&, KyrRawCollint&,
                                          KyrListPtrKyrDomain&, int&, bool) {
  KYR_NOT_YET_BUILT("CreateDomainsFromOrientablePartition");
}

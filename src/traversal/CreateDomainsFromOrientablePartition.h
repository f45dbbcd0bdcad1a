#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrBody;

/// Partitions `cells` (wanted orientations in `orientations`: 1 or -1 fixed, other values free)
/// into the minimal number of connected groups that admit one consistent orientation, and
/// creates in `body` one domain per group holding its cells at their orientations, appended to
/// `domains`. `status` receives the partition's integer. With `closing` set, a closed shell
/// becomes a lump (the shell at location 1 in a new volume, at location 10, in a new lump) and
/// the lump is appended in its place. Platform errors are thrown again once the groups are
/// released.
void CreateDomainsFromOrientablePartition(KyrBody* body, const KyrListPtrKyrCell& cells,
                                          KyrRawCollint& orientations,
                                          KyrListPtrKyrDomain& domains, int& status,
                                          bool closing);

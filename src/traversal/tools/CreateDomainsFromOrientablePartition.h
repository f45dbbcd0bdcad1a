#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class KyrBody;

/// Partitions `cells` (wanted orientations in `orientations`: 1 or -1 fixed, other values or
/// missing entries free) into the minimal number of connected groups that admit one consistent
/// orientation (KyrTopTools::MinimalPartitionForOrientableSolutions), and creates in `body` one
/// domain per group (of the group's dimension, high dimension 3, location 3: a lump, shell,
/// wire or vertex in volume) holding its cells at their orientations, appended to `domains`.
/// The domains are not added to the body. `status` is incremented by the orientation conflicts
/// met (callers start it at 0). With `closing` set, a closed shell becomes a lump (the shell at
/// location 1 in a new volume, at location 10, in a new lump) and the lump is appended in its
/// place. A null body is a null report and nothing is made. Errors pass on once the groups are
/// released; the domains made before stay in `domains`. The topology debug object, when there
/// is one and its hooks are not temporarily inactivated, receives the inputs first
/// (DebugCreateDomainsBefore).
void CreateDomainsFromOrientablePartition(KyrBody* body, const KyrListPtrKyrCell& cells,
                                          KyrRawCollint& orientations, KyrListPtrKyrDomain& domains,
                                          int& status, bool closing);

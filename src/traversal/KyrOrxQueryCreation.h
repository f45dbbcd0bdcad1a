#pragma once

#include "KyrListTypes.h"

class KyrOrxQueryManager;
class KyrSoftwareConfiguration;

/// The query managers over `objects` (useful dependencies, useful limits, un-extrapolation,
/// negative offsets: kinds 0 to 3), each made by the topology implementation registered for the
/// process (KyrOrxTopoVqMODEL::CreateQuery); null when no implementation is found. The caller
/// owns the answer. Each first installs this model's topology propagation in the platform's
/// queries, so that a run walks the model's topologies.
KyrOrxQueryManager* KyrCreateOrxQueryUsefulDependancies(KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrIOrxUnknown& objects);
KyrOrxQueryManager* KyrCreateOrxQueryUsefulLimits(KyrSoftwareConfiguration* configuration,
                                           const KyrListPtrKyrIOrxUnknown& objects);
KyrOrxQueryManager* KyrCreateOrxQueryUnExtrapolate(KyrSoftwareConfiguration* configuration,
                                            const KyrListPtrKyrIOrxUnknown& objects);
KyrOrxQueryManager* KyrCreateOrxQueryNegativeOffsets(KyrSoftwareConfiguration* configuration,
                                              const KyrListPtrKyrIOrxUnknown& objects);

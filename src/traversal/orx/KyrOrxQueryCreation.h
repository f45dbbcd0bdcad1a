#pragma once

#include "KyrListTypes.h"
#include "KyrOrxQueryManager.h"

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
/// The platform's own query of `kind` over `objects`, walking this model's topologies through
/// their propagation, whichever topology implementation is registered: the model's self-checks
/// ask it so that they answer the same with or without one. The caller owns the answer.
KyrOrxQueryManager* KyrCreateOrxModelQuery(KyrOrxQueryManager::TypeOfQuery kind,
                                           KyrSoftwareConfiguration* configuration,
                                           const KyrListPtrKyrIOrxUnknown& objects);

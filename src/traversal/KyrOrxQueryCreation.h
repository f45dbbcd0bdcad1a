#pragma once

#include "KyrListTypes.h"

class KyrOrxQuery;
class KyrSoftwareConfiguration;

/// The query managers over `objects` (useful dependencies, useful limits, un-extrapolation,
/// negative offsets: kinds 0 to 3), each made by the topology implementation registered for the
/// process (KyrOrxTopoVqMODEL::CreateQuery); null when no implementation is found. The caller
/// owns the answer.
KyrOrxQuery* KyrCreateOrxQueryUsefulDependancies(KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrIOrxUnknown& objects);
KyrOrxQuery* KyrCreateOrxQueryUsefulLimits(KyrSoftwareConfiguration* configuration,
                                           const KyrListPtrKyrIOrxUnknown& objects);
KyrOrxQuery* KyrCreateOrxQueryUnExtrapolate(KyrSoftwareConfiguration* configuration,
                                            const KyrListPtrKyrIOrxUnknown& objects);
KyrOrxQuery* KyrCreateOrxQueryNegativeOffsets(KyrSoftwareConfiguration* configuration,
                                              const KyrListPtrKyrIOrxUnknown& objects);

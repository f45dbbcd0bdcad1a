/*
 * Offers four creation functions that differ only in the kind number they pass to one shared
 * helper. The helper turns that number into the query manager's enumeration and forwards the
 * configuration and the objects unchanged to the topology model.
 */
#include "KyrOrxQueryCreation.h"

#include "KyrOrxQueryManager.h"
#include "KyrOrxTopoVqMODEL.h"

namespace {
// The cast is unchecked, so the numbers 0 to 3 used below must stay in step with the values of
// TypeOfQuery; reordering that enumeration would silently create other queries.
KyrOrxQuery* Create(int kind, KyrSoftwareConfiguration* configuration,
                    const KyrListPtrKyrIOrxUnknown& objects) {
  return KyrOrxTopoVqMODEL::CreateQuery(static_cast<KyrOrxQueryManager::TypeOfQuery>(kind),
                                        configuration, objects);
}
}  // namespace

KyrOrxQuery* KyrCreateOrxQueryUsefulDependancies(KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(0, configuration, objects);
}

KyrOrxQuery* KyrCreateOrxQueryUsefulLimits(KyrSoftwareConfiguration* configuration,
                                           const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(1, configuration, objects);
}

KyrOrxQuery* KyrCreateOrxQueryUnExtrapolate(KyrSoftwareConfiguration* configuration,
                                            const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(2, configuration, objects);
}

KyrOrxQuery* KyrCreateOrxQueryNegativeOffsets(KyrSoftwareConfiguration* configuration,
                                              const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(3, configuration, objects);
}

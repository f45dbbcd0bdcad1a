/*
 * Makes query managers by two routes. The four named creators pass a fixed kind number to one
 * helper, which asks the registered topology implementation, while KyrCreateOrxModelQuery
 * constructs the platform's manager directly. Both routes install the same propagation callback
 * before the manager is made.
 */
#include "KyrOrxQueryCreation.h"

#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxQueryManager.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrVqTopology.h"

namespace {
// A topology of this model hands a query down its links by its own propagation, as if asked
// by no one.
bool PropagateThroughModel(KyrIOrxUnknown* object, KyrOrxQueryManager& manager) {
  // True means that the object was a topology and its propagation was called; a null object, one
  // without an implementation or one that is not a topology gives false.
  KyrOrxObject* impl = object ? object->GetImpl(0) : nullptr;
  KyrVqTopology* topology = impl ? impl->CastToKyrVqTopology() : nullptr;
  if (!topology) return false;
  topology->TopologicalPropagateQuery(nullptr, &manager);
  return true;
}

KyrOrxQueryManager* Create(int kind, KyrSoftwareConfiguration* configuration,
                           const KyrListPtrKyrIOrxUnknown& objects) {
  // Whichever implementation makes the query, the platform's run walks this model's
  // topologies through their own propagation.
  KyrOrxQueryManager::SetTopologyPropagation(&PropagateThroughModel);
  // The cast relies on TypeOfQuery numbering its kinds as the callers below do, so renumbering the
  // enumeration would silently change which query each of them makes.
  return KyrOrxTopoVqMODEL::CreateQuery(static_cast<KyrOrxQueryManager::TypeOfQuery>(kind),
                                        configuration, objects);
}
}  // namespace

KyrOrxQueryManager* KyrCreateOrxQueryUsefulDependancies(KyrSoftwareConfiguration* configuration,
                                                 const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(0, configuration, objects);
}

KyrOrxQueryManager* KyrCreateOrxQueryUsefulLimits(KyrSoftwareConfiguration* configuration,
                                           const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(1, configuration, objects);
}

KyrOrxQueryManager* KyrCreateOrxQueryUnExtrapolate(KyrSoftwareConfiguration* configuration,
                                            const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(2, configuration, objects);
}

KyrOrxQueryManager* KyrCreateOrxQueryNegativeOffsets(KyrSoftwareConfiguration* configuration,
                                              const KyrListPtrKyrIOrxUnknown& objects) {
  return Create(3, configuration, objects);
}

KyrOrxQueryManager* KyrCreateOrxModelQuery(KyrOrxQueryManager::TypeOfQuery kind,
                                           KyrSoftwareConfiguration* configuration,
                                           const KyrListPtrKyrIOrxUnknown& objects) {
  // This route does not pass through Create, so it installs the callback itself; the setting is
  // made on the class, not on one manager.
  KyrOrxQueryManager::SetTopologyPropagation(&PropagateThroughModel);
  return new KyrOrxQueryManager(kind, configuration, objects);
}

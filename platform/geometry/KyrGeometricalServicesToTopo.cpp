/*
 * Resolves the topological services by name at run time.
 */
#include "KyrGeometricalServicesToTopo.h"

#include "KyrOrxFunctionRegistry.h"

KyrGeometricalServicesToTopologicalExtensions* KyrGetGeometricalServicesToTopo() {
  // The initialiser runs once, even under concurrent first calls, so a null found before the
  // creator is registered stays.
  static KyrGeometricalServicesToTopologicalExtensions* services = [] {
    using Creator = KyrGeometricalServicesToTopologicalExtensions* (*)();
    auto creator = reinterpret_cast<Creator>(
        KyrOrxFunctionRegistry::Find("KyrTopologicalObjects", "KyrGeoToTopo_CREATOR"));
    return creator ? creator() : nullptr;
  }();
  return services;
}

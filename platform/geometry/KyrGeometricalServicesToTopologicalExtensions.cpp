#include "KyrGeometricalServicesToTopologicalExtensions.h"

namespace {
KyrGeometricalServicesToTopologicalExtensions* registered = nullptr;
}  // namespace

KyrGeometricalServicesToTopologicalExtensions::~KyrGeometricalServicesToTopologicalExtensions() =
    default;

KyrGeometricalServicesToTopologicalExtensions*
KyrGeometricalServicesToTopologicalExtensions::GetServices() {
  return registered;
}

KyrGeometricalServicesToTopologicalExtensions*
KyrGeometricalServicesToTopologicalExtensions::SetServices(
    KyrGeometricalServicesToTopologicalExtensions* services) {
  KyrGeometricalServicesToTopologicalExtensions* former = registered;
  registered = services;
  return former;
}

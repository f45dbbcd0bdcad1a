#include "KyrGeometricalServicesToTopologicalExtensions.h"

#include <atomic>

namespace {
KyrGeometricalServicesToTopologicalExtensions* registered = nullptr;
std::atomic<bool> replayWithJournaling{false};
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

bool KyrGeometricalServicesToTopologicalExtensions::KyrOrxReplayWithJournaling() {
  return replayWithJournaling.load();
}

bool KyrGeometricalServicesToTopologicalExtensions::SetReplayWithJournaling(bool on) {
  return replayWithJournaling.exchange(on);
}

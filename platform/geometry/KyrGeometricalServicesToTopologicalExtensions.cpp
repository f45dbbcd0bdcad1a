#include "KyrGeometricalServicesToTopologicalExtensions.h"

#include <atomic>
#include <mutex>

#include "KyrGeometricalServicesToTopo.h"

namespace {

// The services of the process: found once, on the first question or registration, through the
// topology library's creation function; a registration replaces them afterwards.
struct Registration {
  std::mutex lock;
  bool settled = false;
  KyrGeometricalServicesToTopologicalExtensions* services = nullptr;

  // Settles the services on first use; the caller holds the lock.
  void Settle() {
    if (settled) return;
    services = KyrGetGeometricalServicesToTopo();
    settled = true;
  }
};

Registration& TheRegistration() {
  static Registration registration;
  return registration;
}

std::atomic<bool> replayWithJournaling{false};

}  // namespace

KyrGeometricalServicesToTopologicalExtensions::~KyrGeometricalServicesToTopologicalExtensions() =
    default;

KyrGeometricalServicesToTopologicalExtensions*
KyrGeometricalServicesToTopologicalExtensions::GetServices() {
  Registration& registration = TheRegistration();
  std::lock_guard<std::mutex> guard(registration.lock);
  registration.Settle();
  return registration.services;
}

KyrGeometricalServicesToTopologicalExtensions*
KyrGeometricalServicesToTopologicalExtensions::SetServices(
    KyrGeometricalServicesToTopologicalExtensions* services) {
  Registration& registration = TheRegistration();
  std::lock_guard<std::mutex> guard(registration.lock);
  registration.Settle();
  KyrGeometricalServicesToTopologicalExtensions* former = registration.services;
  registration.services = services;
  return former;
}

bool KyrGeometricalServicesToTopologicalExtensions::KyrOrxReplayWithJournaling() {
  return replayWithJournaling.load();
}

bool KyrGeometricalServicesToTopologicalExtensions::SetReplayWithJournaling(bool on) {
  return replayWithJournaling.exchange(on);
}

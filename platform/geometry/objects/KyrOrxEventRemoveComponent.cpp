/*
 * Keeps a process-wide list of live observers, which constructors join and destructors leave. A
 * container's removal walks a copy of that list and calls back each observer that is still
 * registered and matches by container and type filter. Because the list changes during callbacks,
 * the copy fixes who may be told and the live list decides who still can be.
 */
#include "KyrOrxEventRemoveComponent.h"

#include <algorithm>
#include <vector>

#include "KyrOrxObject.h"

namespace {
// Never destroyed: an observer that lives until the process ends may go after it otherwise.
std::vector<KyrOrxEventRemoveComponent*>& Observers() {
  static auto* observers = new std::vector<KyrOrxEventRemoveComponent*>;
  return *observers;
}
}  // namespace

KyrOrxEventRemoveComponent::KyrOrxEventRemoveComponent(KyrOrxContainer* container,
                                                       unsigned int typeFilter)
    : container_(container), typeFilter_(typeFilter) {
  // An observer without a container never enters the list; its destructor then finds nothing to
  // erase.
  if (container_) Observers().push_back(this);
}

KyrOrxEventRemoveComponent::~KyrOrxEventRemoveComponent() {
  auto& observers = Observers();
  observers.erase(std::remove(observers.begin(), observers.end(), this), observers.end());
}

void KyrOrxEventRemoveComponent::NotifyRemoval(KyrOrxContainer* container, KyrOrxObject* object) {
  if (!container || !object || Observers().empty()) return;
  // A copy: an observer may end (or another start) while it is told.
  const std::vector<KyrOrxEventRemoveComponent*> observers = Observers();
  for (KyrOrxEventRemoveComponent* observer : observers) {
    const auto& live = Observers();
    // Only the pointer is compared here, so an observer destroyed by an earlier callback is
    // skipped before its fields are read.
    if (std::find(live.begin(), live.end(), observer) == live.end()) continue;
    if (observer->container_ != container || !object->IsATypeOf(observer->typeFilter_)) continue;
    observer->RemovalNotification(object->GetInterface());
  }
}

bool KyrOrxEventRemoveComponent::IsObserved(const KyrOrxContainer* container) {
  const auto& observers = Observers();
  return container && std::any_of(observers.begin(), observers.end(),
                                  [container](const KyrOrxEventRemoveComponent* observer) {
                                    return observer->container_ == container;
                                  });
}

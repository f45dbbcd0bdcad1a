/*
 * Ties the registration of a collector on a container's root shared data to the collector's life.
 * Create finds the container through the object's implementation and registers; Clean withdraws,
 * and the destructor runs it as well, so a caller may clean early or just delete.
 */
#include "KyrOrxTouchedGarbageCollector.h"

#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrRootSharedDataOrx.h"

KYR_DEFINE_POOL(KyrOrxTouchedGarbageCollector, kyrorxPoolTEMP, 3)

KyrOrxTouchedGarbageCollector::KyrOrxTouchedGarbageCollector()
    : KyrOrxTransaction(kKind, nullptr) {}

KyrOrxTouchedGarbageCollector::~KyrOrxTouchedGarbageCollector() {
  // The qualified call names this class's version, which is also what a virtual call would reach
  // from a destructor.
  KyrOrxTouchedGarbageCollector::Clean();
}

// The collector is registered only on a live container: a removed object, or one that no
// container holds any more, has nothing to collect for.
KyrOrxTouchedGarbageCollector* KyrOrxTouchedGarbageCollector::Create(KyrIOrxObject* object) {
  auto* collector = new KyrOrxTouchedGarbageCollector();
  if (!collector) return nullptr;
  KyrOrxObject* impl = object ? object->GetImpl(1) : nullptr;
  if (!impl || impl->IsBeingRemoved() || !impl->GetContainer()) {
    KyrOrxnull(__FILE__, __LINE__);
    return collector;
  }
  collector->container_ = impl->GetContainer();
  if (KyrRootSharedDataOrx* shared = KyrRootSharedDataOrx::Find(collector->container_))
    shared->AddTouchedGC(collector);
  return collector;
}

void KyrOrxTouchedGarbageCollector::Clean() {
  if (cleaned_) return;
  cleaned_ = true;
  if (container_) {
    // The shared data is looked up again instead of being remembered, so the container must still
    // be alive here.
    if (KyrRootSharedDataOrx* shared = KyrRootSharedDataOrx::Find(container_))
      shared->RemoveTouchedGC(this);
    container_ = nullptr;
  }
}

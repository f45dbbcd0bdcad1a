#include "KyrDrawerCollector.h"

#include "KyrOrxnull.h"

KYR_DEFINE_POOL(KyrDrawerCollector, kyrorxPoolTEMP, 10)

KyrDrawerCollector::KyrDrawerCollector(int size) : handles_(2 * (size > 0 ? size : 0)) {}

KyrDrawerCollector::~KyrDrawerCollector() = default;

void KyrDrawerCollector::SetDrawer(void* handle, const KyrOrxHashTable* elements) {
  if (!handle || !elements) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  int position = handles_.KeyLocate(handle);
  if (position < 0) {
    handles_.Insert(handle);
    drawers_.push_back(std::make_unique<KyrOrxHashTable>(2 * elements->Size()));
    position = handles_.Size() - 1;
  }
  KyrOrxHashTable& drawer = *drawers_[static_cast<std::size_t>(position)];
  for (int i = 0; i < elements->Size(); ++i) drawer.Insert(elements->Get(i));
}

const KyrOrxHashTable* KyrDrawerCollector::GetDrawer(void* handle) const {
  const int position = handle ? handles_.KeyLocate(handle) : -1;
  return position >= 0 ? drawers_[static_cast<std::size_t>(position)].get() : nullptr;
}

KyrOrxHashTable* KyrDrawerCollector::FindAllHandles(void* element) const {
  if (!element) return nullptr;
  // The table is held until it is answered, so that an error thrown on the way frees it.
  auto found = std::make_unique<KyrOrxHashTable>(0);
  for (int i = 0; i < handles_.Size(); ++i) {
    if (drawers_[static_cast<std::size_t>(i)]->Locate(element)) found->Insert(handles_.Get(i));
  }
  return found.release();
}

// Each drawer but the last is compared with the drawers after it, so that an element is taken
// as soon as a second drawer holds it.
KyrOrxHashTable* KyrDrawerCollector::GetSharedElements(int initialSize) const {
  auto shared = std::make_unique<KyrOrxHashTable>(initialSize);
  const int count = static_cast<int>(drawers_.size());
  for (int d = 0; d + 1 < count; ++d) {
    const KyrOrxHashTable& drawer = *drawers_[static_cast<std::size_t>(d)];
    for (int i = 0; i < drawer.Size(); ++i) {
      void* element = drawer.Get(i);
      if (shared->Locate(element)) continue;
      for (int later = d + 1; later < count; ++later) {
        if (drawers_[static_cast<std::size_t>(later)]->Locate(element)) {
          shared->Insert(element);
          break;
        }
      }
    }
  }
  return shared.release();
}

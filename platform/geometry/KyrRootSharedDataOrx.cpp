/*
 * Links each container to its root shared data through one process-wide table, filled by the
 * constructor, read by Find and emptied by the destructor. Each object also keeps its own ordered
 * list of registered collectors.
 */
#include "KyrRootSharedDataOrx.h"

#include <algorithm>
#include <unordered_map>

#include "KyrOrxnull.h"

bool KyrRootSharedDataOrx::_HistoricalBinary = false;

namespace {
// Root shared data by container. Leaked on purpose: objects destroyed after the end of main may
// still detach themselves.
std::unordered_map<const KyrOrxContainer*, KyrRootSharedDataOrx*>& Attached() {
  static auto* attached = new std::unordered_map<const KyrOrxContainer*, KyrRootSharedDataOrx*>;
  return *attached;
}
}  // namespace

KyrRootSharedDataOrx::KyrRootSharedDataOrx(KyrOrxContainer* container) {
  // A second object for the same container does not replace the first: its container_ stays null.
  if (!container || Attached().count(container) != 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  container_ = container;
  Attached()[container] = this;
}

KyrRootSharedDataOrx::~KyrRootSharedDataOrx() {
  // The test keeps a refused object from erasing the entry of the one really attached. The key is
  // an address, so an entry left behind could answer for a later container.
  if (container_) Attached().erase(container_);
}

KyrRootSharedDataOrx* KyrRootSharedDataOrx::Find(const KyrOrxContainer* container) {
  if (!container) return nullptr;
  const auto found = Attached().find(container);
  return found == Attached().end() ? nullptr : found->second;
}

void KyrRootSharedDataOrx::AddTouchedGC(KyrOrxTransaction* collector) {
  if (!collector ||
      std::find(touchedGCs_.begin(), touchedGCs_.end(), collector) != touchedGCs_.end()) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  touchedGCs_.push_back(collector);
}

bool KyrRootSharedDataOrx::RemoveTouchedGC(KyrOrxTransaction* collector) {
  const auto found = std::find(touchedGCs_.begin(), touchedGCs_.end(), collector);
  if (found == touchedGCs_.end()) return false;
  // Erasing keeps the order of the others: A, B, C without B is A, C.
  touchedGCs_.erase(found);
  return true;
}

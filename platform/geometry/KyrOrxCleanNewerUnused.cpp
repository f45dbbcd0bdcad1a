/*
 * Tells whether an object's container is under clean-up, from a process-wide list that scope
 * objects extend on construction and shorten on destruction.
 */
#include "KyrOrxCleanNewerUnused.h"

#include <algorithm>
#include <vector>

#include "KyrOrxObject.h"

namespace {

// The containers under clean-up, one entry a running scope.
std::vector<KyrOrxContainer*>& Running() {
  static std::vector<KyrOrxContainer*> running;
  return running;
}

}  // namespace

int KyrOrxCleanNewerUnused(const KyrOrxObject* object) {
  const std::vector<KyrOrxContainer*>& running = Running();
  // A null object asks whether any scope at all is running.
  if (!object) return running.empty() ? 0 : 1;
  KyrOrxContainer* container = object->GetContainer();
  if (!container) return 0;
  return std::find(running.begin(), running.end(), container) != running.end() ? 1 : 0;
}

KyrOrxCleanNewerUnusedScope::KyrOrxCleanNewerUnusedScope(KyrOrxContainer* container)
    : container_(container) {
  Running().push_back(container_);
}

KyrOrxCleanNewerUnusedScope::~KyrOrxCleanNewerUnusedScope() {
  std::vector<KyrOrxContainer*>& running = Running();
  // Searching from the back makes each of several scopes on one container remove a single entry,
  // the newest.
  auto it = std::find(running.rbegin(), running.rend(), container_);
  // A reverse iterator's base() lies one element past it, hence the std::next before erasing.
  if (it != running.rend()) running.erase(std::next(it).base());
}

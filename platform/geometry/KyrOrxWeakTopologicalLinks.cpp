#include "KyrOrxWeakTopologicalLinks.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
std::map<const KyrOrxObject*, std::vector<const void*>>& Links() {
  static std::map<const KyrOrxObject*, std::vector<const void*>> links;
  return links;
}
}  // namespace

void KyrOrxWeakTopologicalLinks::Add(const KyrOrxObject* geometry, const void* user) {
  if (geometry && user) Links()[geometry].push_back(user);
}

bool KyrOrxWeakTopologicalLinks::Remove(const KyrOrxObject* geometry, const void* user) {
  auto found = Links().find(geometry);
  if (found == Links().end()) return false;
  auto& list = found->second;
  auto it = std::find(list.begin(), list.end(), user);
  if (it == list.end()) return false;
  list.erase(it);
  if (list.empty()) Links().erase(found);
  return true;
}

int KyrOrxWeakTopologicalLinks::Count(const KyrOrxObject* geometry, const void* user) {
  auto found = Links().find(geometry);
  if (found == Links().end()) return 0;
  if (!user) return static_cast<int>(found->second.size());
  return static_cast<int>(std::count(found->second.begin(), found->second.end(), user));
}

void KyrOrxWeakTopologicalLinks::Forget(const KyrOrxObject* geometry) { Links().erase(geometry); }

#include "KyrOrxStrongTopologicalLinks.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {
std::map<const KyrOrxObject*, std::vector<const KyrOrxObject*>>& Links() {
  static std::map<const KyrOrxObject*, std::vector<const KyrOrxObject*>> links;
  return links;
}
bool sWysiwyg = false;
}  // namespace

void KyrOrxStrongTopologicalLinks::Add(const KyrOrxObject* geometry, const KyrOrxObject* topology) {
  if (geometry && topology) Links()[geometry].push_back(topology);
}

bool KyrOrxStrongTopologicalLinks::Remove(const KyrOrxObject* geometry,
                                          const KyrOrxObject* topology) {
  auto found = Links().find(geometry);
  if (found == Links().end()) return false;
  auto& list = found->second;
  auto it = std::find(list.begin(), list.end(), topology);
  if (it == list.end()) return false;
  list.erase(it);
  if (list.empty()) Links().erase(found);
  return true;
}

int KyrOrxStrongTopologicalLinks::Count(const KyrOrxObject* geometry,
                                        const KyrOrxObject* topology) {
  auto found = Links().find(geometry);
  if (found == Links().end()) return 0;
  if (!topology) return static_cast<int>(found->second.size());
  return static_cast<int>(std::count(found->second.begin(), found->second.end(), topology));
}

void KyrOrxStrongTopologicalLinks::Forget(const KyrOrxObject* geometry) { Links().erase(geometry); }

bool KyrOrxStrongTopologicalLinks::IsWysiwygMode() { return sWysiwyg; }

void KyrOrxStrongTopologicalLinks::SetWysiwygMode(bool on) { sWysiwyg = on; }

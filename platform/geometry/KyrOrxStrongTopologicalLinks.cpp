#include "KyrOrxStrongTopologicalLinks.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {
// The links by geometry, and the same links by topology, so that an object that goes away is
// taken out of both sides without a walk over the whole table. Both tables live until the end of
// the process (never destroyed), so that objects destroyed during the static clean-up still find
// them.
struct Tables {
  std::map<const KyrOrxObject*, std::vector<const KyrOrxObject*>> byGeometry;
  std::map<const KyrOrxObject*, std::vector<const KyrOrxObject*>> byTopology;
};

Tables& Links() {
  static Tables* tables = new Tables();
  return *tables;
}

// Takes one occurrence of `value` out of the list of `key` in `table`, and the key with its last
// value; false when there was none.
bool EraseOne(std::map<const KyrOrxObject*, std::vector<const KyrOrxObject*>>& table,
              const KyrOrxObject* key, const KyrOrxObject* value) {
  auto found = table.find(key);
  if (found == table.end()) return false;
  auto& list = found->second;
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  list.erase(it);
  if (list.empty()) table.erase(found);
  return true;
}

// Takes every occurrence of `value` out of the list of `key` in `table`, and the key when its
// list is left empty.
void EraseAll(std::map<const KyrOrxObject*, std::vector<const KyrOrxObject*>>& table,
              const KyrOrxObject* key, const KyrOrxObject* value) {
  auto found = table.find(key);
  if (found == table.end()) return;
  auto& list = found->second;
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
  if (list.empty()) table.erase(found);
}

bool sWysiwyg = false;
}  // namespace

void KyrOrxStrongTopologicalLinks::Add(const KyrOrxObject* geometry, const KyrOrxObject* topology) {
  if (!geometry || !topology) return;
  Links().byGeometry[geometry].push_back(topology);
  Links().byTopology[topology].push_back(geometry);
}

bool KyrOrxStrongTopologicalLinks::Remove(const KyrOrxObject* geometry,
                                          const KyrOrxObject* topology) {
  if (!EraseOne(Links().byGeometry, geometry, topology)) return false;
  EraseOne(Links().byTopology, topology, geometry);
  return true;
}

int KyrOrxStrongTopologicalLinks::Count(const KyrOrxObject* geometry,
                                        const KyrOrxObject* topology) {
  const auto& table = Links().byGeometry;
  auto found = table.find(geometry);
  if (found == table.end()) return 0;
  if (!topology) return static_cast<int>(found->second.size());
  return static_cast<int>(std::count(found->second.begin(), found->second.end(), topology));
}

void KyrOrxStrongTopologicalLinks::Forget(const KyrOrxObject* geometry) {
  Tables& links = Links();
  auto found = links.byGeometry.find(geometry);
  if (found == links.byGeometry.end()) return;
  const std::vector<const KyrOrxObject*> topologies = std::move(found->second);
  links.byGeometry.erase(found);
  for (const KyrOrxObject* topology : topologies) EraseOne(links.byTopology, topology, geometry);
}

void KyrOrxStrongTopologicalLinks::ForgetObject(const KyrOrxObject* object) {
  if (!object) return;
  Forget(object);
  Tables& links = Links();
  auto found = links.byTopology.find(object);
  if (found == links.byTopology.end()) return;
  std::vector<const KyrOrxObject*> geometries = std::move(found->second);
  links.byTopology.erase(found);
  std::sort(geometries.begin(), geometries.end());
  geometries.erase(std::unique(geometries.begin(), geometries.end()), geometries.end());
  for (const KyrOrxObject* geometry : geometries) EraseAll(links.byGeometry, geometry, object);
}

bool KyrOrxStrongTopologicalLinks::IsWysiwygMode() { return sWysiwyg; }

void KyrOrxStrongTopologicalLinks::SetWysiwygMode(bool on) { sWysiwyg = on; }

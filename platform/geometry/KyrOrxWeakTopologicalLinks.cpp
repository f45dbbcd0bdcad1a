#include "KyrOrxWeakTopologicalLinks.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {
// The links by geometry, and the same links by user, so that an object that goes away is taken
// out of both sides without a walk over the whole table. Both tables live until the end of the
// process (never destroyed), so that objects destroyed during the static clean-up still find
// them.
struct Tables {
  std::map<const KyrOrxObject*, std::vector<const void*>> byGeometry;
  std::map<const void*, std::vector<const KyrOrxObject*>> byUser;
};

Tables& Links() {
  static Tables* tables = new Tables();
  return *tables;
}

// Takes one occurrence of `value` out of the list of `key` in `table`, and the key with its last
// value; false when there was none.
template <class Key, class Value>
bool EraseOne(std::map<Key, std::vector<Value>>& table, Key key, Value value) {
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
template <class Key, class Value>
void EraseAll(std::map<Key, std::vector<Value>>& table, Key key, Value value) {
  auto found = table.find(key);
  if (found == table.end()) return;
  auto& list = found->second;
  list.erase(std::remove(list.begin(), list.end(), value), list.end());
  if (list.empty()) table.erase(found);
}
}  // namespace

void KyrOrxWeakTopologicalLinks::Add(const KyrOrxObject* geometry, const void* user) {
  if (!geometry || !user) return;
  Links().byGeometry[geometry].push_back(user);
  Links().byUser[user].push_back(geometry);
}

bool KyrOrxWeakTopologicalLinks::Remove(const KyrOrxObject* geometry, const void* user) {
  if (!EraseOne(Links().byGeometry, geometry, user)) return false;
  EraseOne(Links().byUser, user, geometry);
  return true;
}

int KyrOrxWeakTopologicalLinks::Count(const KyrOrxObject* geometry, const void* user) {
  const auto& table = Links().byGeometry;
  auto found = table.find(geometry);
  if (found == table.end()) return 0;
  if (!user) return static_cast<int>(found->second.size());
  return static_cast<int>(std::count(found->second.begin(), found->second.end(), user));
}

void KyrOrxWeakTopologicalLinks::Forget(const KyrOrxObject* geometry) {
  Tables& links = Links();
  auto found = links.byGeometry.find(geometry);
  if (found == links.byGeometry.end()) return;
  const std::vector<const void*> users = std::move(found->second);
  links.byGeometry.erase(found);
  for (const void* user : users) EraseOne(links.byUser, user, geometry);
}

void KyrOrxWeakTopologicalLinks::ForgetObject(const KyrOrxObject* object) {
  if (!object) return;
  Forget(object);
  Tables& links = Links();
  auto found = links.byUser.find(static_cast<const void*>(object));
  if (found == links.byUser.end()) return;
  std::vector<const KyrOrxObject*> geometries = std::move(found->second);
  links.byUser.erase(found);
  std::sort(geometries.begin(), geometries.end());
  geometries.erase(std::unique(geometries.begin(), geometries.end()), geometries.end());
  for (const KyrOrxObject* geometry : geometries)
    EraseAll(links.byGeometry, geometry, static_cast<const void*>(object));
}

#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

class KyrOrxObject;

/// The table behind the platform's topological link registries: links from geometric objects to
/// other objects named by `Other` (a pointer type), held by geometry and, the same links, by the
/// other object, so that an object that goes away is taken out of both sides without a walk over
/// the whole table. No reference is taken on either side; a link may be added several times and
/// each addition is removed on its own. Lists keep the order the links were added in; the tables
/// of lists are hash tables (never walked), so that a link costs the same in a large model.
template <class Other>
class KyrOrxLinkTable {
 public:
  /// Adds a link from `geometry` to `other`; nothing when either is null.
  void Add(const KyrOrxObject* geometry, Other other) {
    if (!geometry || !other) return;
    byGeometry_[geometry].push_back(other);
    byOther_[other].push_back(geometry);
  }

  /// Removes one link from `geometry` to `other`; false when there was none.
  bool Remove(const KyrOrxObject* geometry, Other other) {
    if (!EraseOne(byGeometry_, geometry, other)) return false;
    EraseOne(byOther_, other, geometry);
    return true;
  }

  /// Number of links from `geometry` to `other`, or to any object when `other` is null.
  int Count(const KyrOrxObject* geometry, Other other) const {
    auto found = byGeometry_.find(geometry);
    if (found == byGeometry_.end()) return 0;
    if (!other) return static_cast<int>(found->second.size());
    return static_cast<int>(std::count(found->second.begin(), found->second.end(), other));
  }

  /// Forgets every link of `geometry`; the objects it links to keep their other links.
  void Forget(const KyrOrxObject* geometry) {
    auto found = byGeometry_.find(geometry);
    if (found == byGeometry_.end()) return;
    const std::vector<Other> others = std::move(found->second);
    byGeometry_.erase(found);
    for (Other other : others) EraseOne(byOther_, other, geometry);
  }

  /// Forgets every link to `other`; the geometries that link to it keep their other links.
  void ForgetOther(Other other) {
    auto found = byOther_.find(other);
    if (found == byOther_.end()) return;
    std::vector<const KyrOrxObject*> geometries = std::move(found->second);
    byOther_.erase(found);
    std::sort(geometries.begin(), geometries.end());
    geometries.erase(std::unique(geometries.begin(), geometries.end()), geometries.end());
    for (const KyrOrxObject* geometry : geometries) EraseAll(byGeometry_, geometry, other);
  }

 private:
  // Takes one occurrence of `value` out of the list of `key` in `table`, and the key with its
  // last value; false when there was none.
  template <class Key, class Value>
  static bool EraseOne(std::unordered_map<Key, std::vector<Value>>& table, Key key, Value value) {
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
  static void EraseAll(std::unordered_map<Key, std::vector<Value>>& table, Key key, Value value) {
    auto found = table.find(key);
    if (found == table.end()) return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
    if (list.empty()) table.erase(found);
  }

  std::unordered_map<const KyrOrxObject*, std::vector<Other>> byGeometry_;
  std::unordered_map<Other, std::vector<const KyrOrxObject*>> byOther_;
};

#pragma once

#include <cstdint>
#include <vector>

#include "KyrOrxPool.h"

class KyrIOrxObject;

/// A hash set of modeler objects with the hash and compare functions its creator gives: a
/// compare answer of 0 means equal, and an object equal to one held is not inserted again.
/// Iteration follows insertion order.
class KyrHTabKyrIOrxObjectByTag {
 public:
  using HashFunction = uint32_t (*)(const KyrIOrxObject*);
  using CompareFunction = int (*)(const KyrIOrxObject*, const KyrIOrxObject*);

  /// An empty set of `buckets` initial buckets with `hash` and `compare`.
  KyrHTabKyrIOrxObjectByTag(int buckets, HashFunction hash, CompareFunction compare);

  /// Inserts `object`; answers false when an equal object is held.
  bool Insert(const KyrIOrxObject* object);
  /// The held object equal to `object`, null when none.
  const KyrIOrxObject* Locate(const KyrIOrxObject* object) const;
  /// The number of objects and the object at 0-based `index`.
  int Size() const { return static_cast<int>(items_.size()); }
  const KyrIOrxObject* Get(int index) const { return items_[index]; }

  KYR_DECLARE_POOL();

 private:
  HashFunction hash_;
  CompareFunction compare_;
  std::vector<const KyrIOrxObject*> items_;
  std::vector<uint32_t> keys_;
};

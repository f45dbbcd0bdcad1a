/*
 * Keeps objects and their hashes in two parallel vectors and finds an equal object by scanning
 * them, so a lookup takes time linear in the size.
 */
#include "KyrHTabKyrIOrxObjectByTag.h"

KYR_DEFINE_POOL(KyrHTabKyrIOrxObjectByTag, kyrorxPoolTEMP, 32)

KyrHTabKyrIOrxObjectByTag::KyrHTabKyrIOrxObjectByTag(int buckets, HashFunction hash,
                                                     CompareFunction compare)
    : hash_(hash), compare_(compare) {
  items_.reserve(buckets > 0 ? static_cast<std::size_t>(buckets) : 0u);
}

bool KyrHTabKyrIOrxObjectByTag::Insert(const KyrIOrxObject* object) {
  if (Locate(object)) return false;
  items_.push_back(object);
  // Both vectors must grow together, since Locate pairs keys_[k] with items_[k].
  keys_.push_back(hash_(object));
  return true;
}

const KyrIOrxObject* KyrHTabKyrIOrxObjectByTag::Locate(const KyrIOrxObject* object) const {
  const uint32_t key = hash_(object);
  // The stored hash is tested first, so the caller's compare runs only on entries with an equal
  // hash.
  for (std::size_t k = 0; k < items_.size(); ++k)
    if (keys_[k] == key && compare_(items_[k], object) == 0) return items_[k];
  return nullptr;
}

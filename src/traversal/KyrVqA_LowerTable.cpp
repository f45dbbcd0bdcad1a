/*
 * Keeps each record in two containers, a map for lookup by tag and a vector that holds the
 * insertion order and through which the destructor deletes it.
 */
#include "KyrVqA_LowerTable.h"

#include "KyrError.h"
#include "KyrVqA_Link.h"
#include "KyrVqA_Lower.h"

KYR_DEFINE_POOL(KyrVqA_Lower, kyrorxPoolTEMP, 50)
KYR_DEFINE_POOL(KyrVqA_Link, kyrorxPoolTEMP, 100)

KyrVqA_LowerTable::~KyrVqA_LowerTable() {
  for (KyrVqA_Lower* lower : order_) delete lower;
}

KyrVqA_Lower* KyrVqA_LowerTable::Find(int tag) const {
  auto found = byTag_.find(tag);
  return found == byTag_.end() ? nullptr : found->second;
}

KyrVqA_Lower* KyrVqA_LowerTable::FindOrInsert(int tag, KyrVqTopology* lower) {
  if (KyrVqA_Lower* known = Find(tag)) return known;
  auto* made = new KyrVqA_Lower(lower);
  if (!made) KYR_THROW(KyrOrxNoMoreMemory());
  try {
    order_.push_back(made);
    byTag_.emplace(tag, made);
  } catch (...) {
    // If emplace throws after push_back, the record must leave the vector before its deletion, or
    // the destructor would delete it again.
    if (!order_.empty() && order_.back() == made) order_.pop_back();
    delete made;
    KYR_THROW(KyrOrxNoMoreMemory());
  }
  return made;
}

KyrVqA_Lower* KyrVqA_LowerTable::At(int index) const {
  return index >= 0 && index < Size() ? order_[index] : nullptr;
}

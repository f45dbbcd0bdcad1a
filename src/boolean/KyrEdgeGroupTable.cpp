/*
 * Files edges under an ordered pair of addresses. A vector owns the groups and fixes their
 * positions, while a hash index over the same pointers finds them, so a new group has to enter
 * both.
 */
#include "KyrEdgeGroupTable.h"

namespace {
// The platform's hash of one address.
uint32_t AddressHash(const void* p) {
  const auto value = reinterpret_cast<uintptr_t>(p);
  return static_cast<uint32_t>(value ^ (value >> 32));
}
}  // namespace

KyrEdgeGroupTable::~KyrEdgeGroupTable() {
  // The index goes first, while the groups that serve as its keys still exist.
  index_.clear();
  for (KyrEdgeGroup* group : groups_) delete group;
}

KyrEdgeGroup* KyrEdgeGroupTable::FindOrAdd(const void* first, const void* second) {
  // A stack probe is enough for the search, because hashing and comparing read the two addresses
  // and not the edges.
  const KyrEdgeGroup probe{first, second, {}};
  const auto found = index_.find(&probe);
  if (found != index_.end()) return found->second;
  auto* group = new KyrEdgeGroup{first, second, {}};
  groups_.push_back(group);
  // The group is its own key, so its pair must not change while it is in the table; appending
  // edges is harmless to the index.
  index_.emplace(group, group);
  return group;
}

KyrEdgeGroup* KyrEdgeGroupTable::Get(int position) const {
  if (position < 0 || position >= Size()) return nullptr;
  return groups_[static_cast<size_t>(position)];
}

uint32_t KyrEdgeGroupTable::Hash(const KyrEdgeGroup* group) {
  if (!group) return 0;
  // A sum ignores order, so (A, B) and (B, A) hash alike and Compare has to tell them apart.
  return AddressHash(group->first) + AddressHash(group->second);
}

int KyrEdgeGroupTable::Compare(const KyrEdgeGroup* a, const KyrEdgeGroup* b) {
  if (!a || !b) return 1;
  return (a->first != b->first || a->second != b->second) ? 1 : 0;
}

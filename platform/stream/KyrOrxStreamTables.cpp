/*
 * Maps objects to small integers and keeps sets of tags, with a vector indexed by tag up to a
 * fixed reach and a hash table for the rest. Reset fixes the reach from the expected count, and
 * later calls choose between the two by that same reach, so an entry is looked up where it was
 * stored.
 */
#include "KyrOrxStreamTables.h"

#include <algorithm>
#include <limits>

#include "KyrOrxObject.h"


namespace {

// Room of a table beyond twice the entries it expects.
constexpr std::size_t kMargin = 1024;

std::size_t ReachFor(std::size_t expected) { return 2 * expected + kMargin; }

// Grows `dense` so that `index` is in it (doubling, not past `reach` + 1), filling with `none`.
template <typename T>
void GrowTo(std::vector<T>& dense, std::size_t index, std::size_t reach, T none) {
  if (index < dense.size()) return;
  // The index must not exceed `reach`, or the cap would leave it outside. With reach 1224, size
  // 1000 and index 1000, doubling asks for 2000 and the cap gives 1225.
  dense.resize(std::min(std::max(index + 1, 2 * dense.size()), reach + 1), none);
}

}  // namespace

// Objects.

template <typename Value>
void KyrOrxStreamObjectValues<Value>::Reset(const KyrOrxContainer* home, std::size_t expected) {
  home_ = home;
  reach_ = ReachFor(expected);
  size_ = 0;
  dense_.clear();
  others_.clear();
}

template <typename Value>
bool KyrOrxStreamObjectValues<Value>::IsHome(const KyrOrxObject* object, std::size_t& index) const {
  if (!home_ || object->GetContainer() != home_ || object->GetTag() <= 0) return false;
  index = static_cast<std::size_t>(object->GetTag());
  // A home object whose tag is above the reach also answers false, which sends it to the hash
  // table.
  return index <= reach_;
}

template <typename Value>
int32_t KyrOrxStreamObjectValues<Value>::Find(const KyrOrxObject* object) const {
  if (!object || size_ == 0) return -1;
  std::size_t index = 0;
  // A home tag past the vector's end has no value yet, so the hash table is not searched.
  if (IsHome(object, index)) return index < dense_.size() ? int32_t{dense_[index]} : -1;
  auto found = others_.find(object);
  return found == others_.end() ? -1 : int32_t{found->second};
}

template <typename Value>
void KyrOrxStreamObjectValues<Value>::Set(const KyrOrxObject* object, int32_t value) {
  if (!object || value < 0 || value > std::numeric_limits<Value>::max()) return;
  const auto stored = static_cast<Value>(value);
  std::size_t index = 0;
  if (IsHome(object, index)) {
    GrowTo(dense_, index, reach_, Value{-1});
    // Only a slot that held -1 adds to the count; replacing a value leaves it unchanged.
    if (dense_[index] < 0) ++size_;
    dense_[index] = stored;
    return;
  }
  if (others_.insert_or_assign(object, stored).second) ++size_;
}

template <typename Value>
void KyrOrxStreamObjectValues<Value>::Erase(const KyrOrxObject* object) {
  if (!object || size_ == 0) return;
  std::size_t index = 0;
  if (IsHome(object, index)) {
    if (index < dense_.size() && dense_[index] >= 0) {
      dense_[index] = -1;
      --size_;
    }
    return;
  }
  // erase returns 0 or 1 here, so an absent object leaves the count alone.
  size_ -= others_.erase(object);
}

template <typename Value>
void KyrOrxStreamObjectValues<Value>::ReserveTags(int32_t highest) {
  if (highest <= 0) return;
  const auto index = static_cast<std::size_t>(highest);
  if (index <= reach_ && index >= dense_.size()) dense_.resize(index + 1, Value{-1});
}

// The member templates are defined in this source file, so each Value type used elsewhere needs
// its instantiation here to link.
template class KyrOrxStreamObjectValues<int32_t>;
template class KyrOrxStreamObjectValues<int8_t>;

// Sets of tags.

void KyrOrxStreamTagSet::Reset(std::size_t expected) {
  reach_ = ReachFor(expected);
  dense_.clear();
  others_.clear();
}

bool KyrOrxStreamTagSet::Contains(int32_t tag) const {
  if (tag <= 0) return false;
  const auto index = static_cast<std::size_t>(tag);
  if (index <= reach_) {
    // Tag 130 is bit 2 of word 2.
    const std::size_t word = index / 64;
    return word < dense_.size() && (dense_[word] >> (index % 64) & 1u) != 0;
  }
  return others_.count(tag) != 0;
}

bool KyrOrxStreamTagSet::Insert(int32_t tag) {
  const auto index = static_cast<std::size_t>(tag);
  if (tag > 0 && index <= reach_) {
    const std::size_t word = index / 64;
    // The reach counts tags, so it is divided by 64 to cap a vector of words.
    GrowTo(dense_, word, reach_ / 64, uint64_t{0});
    const uint64_t bit = uint64_t{1} << (index % 64);
    if ((dense_[word] & bit) != 0) return false;
    dense_[word] |= bit;
    return true;
  }
  return others_.insert(tag).second;
}

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

/// A value (below kNone) for each tag (positive), built like the stream's tables of tags: the
/// tags within the reach (twice the entries expected plus a margin of 1024) index a vector, the
/// others go to a hash table. The table expects its entries to be just about every tag from 1 up:
/// the first tag within that range takes room for all of them at once.
class KyrTestStreamTagMap {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  void Reset(std::size_t expected) {
    highest_ = 0;
    reach_ = 2 * expected + kMargin;
    dense_.clear();
    others_.clear();
  }

  /// The value of `tag`, -1 when it has none.
  int64_t Find(int32_t tag) const {
    const auto index = static_cast<std::size_t>(tag);
    if (tag > 0 && index <= reach_) {
      if (index >= dense_.size() || dense_[index] == kNone) return -1;
      return dense_[index];
    }
    if (others_.empty()) return -1;
    auto found = others_.find(tag);
    return found == others_.end() ? int64_t{-1} : int64_t{found->second};
  }

  /// Gives `tag` the value `value` (below kNone) unless it has one; false (nothing changed) when
  /// it had one.
  bool Insert(int32_t tag, uint32_t value) {
    if (value == kNone) return false;
    const auto index = static_cast<std::size_t>(tag);
    if (tag > 0 && index <= reach_) {
      if (index >= dense_.size()) {
        const std::size_t exact = reach_ < kMargin ? 0 : (reach_ - kMargin) / 2 + 1;
        const std::size_t size =
            index < exact ? exact : std::min(std::max(index + 1, 2 * dense_.size()), reach_ + 1);
        dense_.resize(size, kNone);
      }
      if (dense_[index] != kNone) return false;
      dense_[index] = value;
    } else if (!others_.emplace(tag, value).second) {
      return false;
    }
    highest_ = std::max(highest_, tag);
    return true;
  }

  /// The highest tag with a value (0 for none).
  int32_t Highest() const { return highest_; }

 private:
  static constexpr std::size_t kMargin = 1024;
  int32_t highest_ = 0;
  std::size_t reach_ = 0;
  std::vector<uint32_t> dense_;  // kNone for none
  std::unordered_map<int32_t, uint32_t> others_;
};

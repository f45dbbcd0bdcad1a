#include "KyrOrxSlotOrder.h"

#include <bit>

namespace {
// A walk from the cursor gives up after this many slots and descends the tree instead, so that
// alternating far positions across a long run of holes stay logarithmic.
constexpr int kMaxCursorScan = 32;
}  // namespace

void KyrOrxSlotOrder::Append() {
  ++slots_;
  if (holes_ == 0) return;
  // The new node j covers the slots (j - lowbit(j), j]: the new live slot and the older ones of
  // that range.
  const int j = slots_;
  live_.push_back(1);
  tree_.push_back(1 + Prefix(j - 1) - Prefix(j - (j & -j)));
}

void KyrOrxSlotOrder::Free(int slot) {
  if (holes_ == 0) BuildTree();
  live_[slot] = 0;
  for (int j = slot + 1; j <= slots_; j += j & -j) --tree_[j];
  ++holes_;
  if (cursorPosition_ >= 0) {
    if (cursorSlot_ == slot) {
      cursorPosition_ = -1;
    } else if (cursorSlot_ > slot) {
      --cursorPosition_;
    }
  }
}

int KyrOrxSlotOrder::PositionOf(int slot) const { return holes_ == 0 ? slot : Prefix(slot); }

int KyrOrxSlotOrder::SlotAt(int position) const {
  if (holes_ == 0) return position;
  if (cursorPosition_ >= 0) {
    if (position == cursorPosition_) return cursorSlot_;
    const int step = position == cursorPosition_ + 1 ? 1 : position == cursorPosition_ - 1 ? -1 : 0;
    if (step != 0) {
      int slot = cursorSlot_ + step;
      for (int scanned = 0; slot >= 0 && slot < slots_ && scanned < kMaxCursorScan; ++scanned) {
        if (live_[slot]) {
          cursorPosition_ = position;
          cursorSlot_ = slot;
          return slot;
        }
        slot += step;
      }
    }
  }
  // Descent: the last node whose prefix stays below position + 1 ends just before the slot.
  int at = 0;
  int remaining = position + 1;
  for (int bit = static_cast<int>(std::bit_floor(static_cast<unsigned>(slots_))); bit != 0;
       bit >>= 1) {
    if (at + bit <= slots_ && tree_[at + bit] < remaining) {
      at += bit;
      remaining -= tree_[at];
    }
  }
  cursorPosition_ = position;
  cursorSlot_ = at;
  return at;
}

void KyrOrxSlotOrder::Reset(int slots) {
  slots_ = slots;
  holes_ = 0;
  live_.clear();
  tree_.clear();
  cursorPosition_ = -1;
  cursorSlot_ = -1;
}

int KyrOrxSlotOrder::Prefix(int count) const {
  int sum = 0;
  for (int j = count; j > 0; j -= j & -j) sum += tree_[j];
  return sum;
}

void KyrOrxSlotOrder::BuildTree() {
  live_.assign(static_cast<std::size_t>(slots_), 1);
  tree_.assign(static_cast<std::size_t>(slots_) + 1, 0);
  for (int j = 1; j <= slots_; ++j) tree_[j] = j & -j;
}

#pragma once

#include <vector>

/// The numbering of the live slots of an append-only array of slots in which removals leave
/// holes: the ordered hash tables keep their entries in such an array so that a removal does not
/// move the later entries.
///
/// While there is no hole, a slot is its own position and every query takes constant time. The
/// first hole builds a count tree over the slots (a binary indexed tree of live slots), which
/// gives the position of a slot and the slot of a position in logarithmic time; sequential walks
/// (position i then i + 1 or i - 1) are answered from a cursor in constant time on average. The
/// owner compacts its array when NeedsCompaction() says so (holes over half the slots) and then
/// calls Reset(): removal is amortised logarithmic.
class KyrOrxSlotOrder {
 public:
  /// Number of live slots.
  int Live() const { return slots_ - holes_; }
  /// Number of slots, live or holes.
  int Slots() const { return slots_; }
  /// Number of holes.
  int Holes() const { return holes_; }

  /// Adds a live slot at the end.
  void Append();
  /// Makes the live slot `slot` a hole.
  void Free(int slot);
  /// The position of the live slot `slot`: the number of live slots before it.
  int PositionOf(int slot) const;
  /// The slot holding 0-based `position`; `position` must be in 0..Live()-1.
  int SlotAt(int position) const;
  /// Whether the holes pass half the slots (the owner should then compact).
  bool NeedsCompaction() const { return holes_ > 0 && 2 * holes_ > slots_; }
  /// Forgets the holes: `slots` live slots, numbered in order (after the owner compacted).
  void Reset(int slots);

 private:
  int Prefix(int count) const;  // live slots among the first `count`
  void BuildTree();

  int slots_ = 0;
  int holes_ = 0;
  // Only while there are holes: whether each slot is live, and the count tree (1-based).
  std::vector<unsigned char> live_;
  std::vector<int> tree_;
  int topBit_ = 0;  // the highest power of two not above slots_, for the descent in SlotAt
  // The last answer of SlotAt, reused by walks; cursorPosition_ < 0 when unset.
  mutable int cursorPosition_ = -1;
  mutable int cursorSlot_ = -1;
};

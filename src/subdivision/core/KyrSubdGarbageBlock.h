#pragma once

#include <cstdint>

class KyrSubdOccurence;

/// One link of the chain of the engine's global garbage collector: a buffer of occurrence
/// pointers (allocated on the first addition, kBlockSize slots) and the next, older, block.
/// The block deletes the occurrences it truncates away; clearing it deletes none.
class KyrSubdGarbageBlock {
 public:
  /// Number of slots of a block.
  static const int32_t _BlockSize;

  /// A block without buffer, without next block, with no slot in use.
  KyrSubdGarbageBlock();
  /// Frees the slot buffer (deletes no occurrence and no other block).
  ~KyrSubdGarbageBlock();
  KyrSubdGarbageBlock(const KyrSubdGarbageBlock&) = delete;
  KyrSubdGarbageBlock& operator=(const KyrSubdGarbageBlock&) = delete;

  /// Stores `occurrence` in the next free slot (allocating the buffer on first use) and answers
  /// 1; answers 0 without storing when the block is full. Raises the engine internal error
  /// 0x2000d when the buffer cannot be allocated.
  int Add(KyrSubdOccurence* occurrence);
  /// Number of slots in use.
  int GetCount() const { return count_; }
  /// Whether every slot is in use.
  bool IsFull() const { return count_ == _BlockSize; }
  /// The next (older) block, null when none.
  KyrSubdGarbageBlock* GetNext() const { return next_; }
  /// Stores `next` as the next block and answers the previous one.
  KyrSubdGarbageBlock* SetNext(KyrSubdGarbageBlock* next);
  /// The occurrence in slot `index` (0 to count-1), null outside.
  KyrSubdOccurence* Get(int index) const;
  /// Deletes the occurrences of the slots from `n` to count-1 (lowest slot first; each gets
  /// its PreDeleteClean, then its virtual deleting destructor) and clears those slots; then the
  /// count becomes `n`. With `n` at or above the count only the count changes. An occurrence
  /// whose PreDeleteClean raises is not deleted (something still refers to it) but its slot is
  /// cleared all the same; the others are deleted, and the first error is raised again at the
  /// end.
  void Truncate(int n);
  /// Frees, one after the other, the blocks chained behind this one (each detached and cleared
  /// the same way), then this block's buffer; the count becomes 0. Deletes no occurrence.
  void Clear();

 private:
  KyrSubdOccurence** slots_ = nullptr;
  KyrSubdGarbageBlock* next_ = nullptr;
  int32_t count_ = 0;
};

#pragma once

#include <cstdint>

class KyrSubdGarbageBlock;
class KyrSubdOccurence;

/// The engine's global garbage collector: occurrences that die during a subdivision stay
/// allocated here (with the collector mark 1, set by
/// KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete) and are deleted in bulk by Flush,
/// Truncate or the destructor. It owns its blocks and the occurrences in them.
///
/// Storage: a chain of blocks of KyrSubdGarbageBlock::_BlockSize pointers from the general
/// heap, newest block at the head. Deletion order of a flush: newest block first, and within a
/// block in the order of collection.
///
/// Use: the engine step that finds no collector in the session parameters makes one, records
/// it there and, at its end (success or failure), clears the record, cleans its arrays
/// (CleanGarbage), flushes and deletes it. Truncate to a count read earlier deletes exactly the
/// occurrences collected since.
///
/// Errors: a block that cannot be made raises the engine internal error 0x2000d.
/// Threads: one collector belongs to one session on one thread.
class KyrSubdGarbageCollector {
 public:
  /// An empty collector (no block, count 0).
  KyrSubdGarbageCollector();
  /// Flushes; an error of an occurrence's clean-up cannot leave a destructor and is dropped
  /// there (the occurrence that raised it stays allocated).
  ~KyrSubdGarbageCollector();
  KyrSubdGarbageCollector(const KyrSubdGarbageCollector&) = delete;
  KyrSubdGarbageCollector& operator=(const KyrSubdGarbageCollector&) = delete;

  /// Appends `occurrence` to the head block, or to a new head block when there is none or it
  /// is full; the count grows by one. Raises 0x2000d when a new block cannot be made.
  void Add(KyrSubdOccurence* occurrence);
  /// Number of occurrences collected, 0 when there is no block.
  int GetCount() const;
  /// Deletes every collected occurrence and frees every block; afterwards no block, count 0.
  /// An occurrence whose clean-up raises is left allocated (something still refers to it) and
  /// the flush goes on with the others; the first such error is raised again at the end.
  void Flush();
  /// Deletes the occurrences collected after the first `n` (the most recent ones) and sets the
  /// count to `n`. A block emptied completely is freed. An `n` at or above the count only sets
  /// the count. A clean-up that raises is treated as in Flush.
  void Truncate(int n);
  /// The head (newest) block, null when the collector holds nothing.
  KyrSubdGarbageBlock* GetHeadBlock() const { return head_; }
  /// Number of blocks in the chain.
  int GetBlockCount() const;

 private:
  /// Truncates the head block to 0, clears it, frees it and makes its next block the head.
  void DropHeadBlock();

  KyrSubdGarbageBlock* head_ = nullptr;
  int32_t count_ = 0;
};

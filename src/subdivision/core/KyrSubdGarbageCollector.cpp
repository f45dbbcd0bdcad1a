#include "KyrSubdGarbageCollector.h"

#include <exception>
#include <new>

#include "KyrSubdGarbageBlock.h"
#include "KyrSubdInternalError.h"

KyrSubdGarbageCollector::KyrSubdGarbageCollector() = default;

KyrSubdGarbageCollector::~KyrSubdGarbageCollector() {
  try {
    Flush();
  } catch (...) {
    // Every block is freed by then; only the occurrences that refused their clean-up are left.
  }
}

void KyrSubdGarbageCollector::Add(KyrSubdOccurence* occurrence) {
  if (!head_ || head_->IsFull()) {
    KyrSubdGarbageBlock* block = new (std::nothrow) KyrSubdGarbageBlock;
    if (!block) KyrSubdBlockThrowInternalError();
    block->SetNext(head_);
    head_ = block;
  }
  head_->Add(occurrence);
  ++count_;
}

int KyrSubdGarbageCollector::GetCount() const { return head_ ? count_ : 0; }

int KyrSubdGarbageCollector::GetBlockCount() const {
  int blocks = 0;
  for (const KyrSubdGarbageBlock* block = head_; block; block = block->GetNext()) ++blocks;
  return blocks;
}

// The block is freed even when the clean-up of one of its occurrences raised; the error then
// goes on to the caller.
void KyrSubdGarbageCollector::DropHeadBlock() {
  KyrSubdGarbageBlock* block = head_;
  head_ = block->SetNext(nullptr);
  std::exception_ptr failed;
  try {
    block->Truncate(0);
  } catch (...) {
    failed = std::current_exception();
  }
  block->Clear();
  delete block;
  if (failed) std::rethrow_exception(failed);
}

// Deletes newest block first; within a block, the occurrences go in the order of collection.
// A block whose clean-up raised does not stop the flush: the first error is raised at the end.
void KyrSubdGarbageCollector::Flush() {
  std::exception_ptr failed;
  while (head_) {
    try {
      DropHeadBlock();
    } catch (...) {
      if (!failed) failed = std::current_exception();
    }
  }
  count_ = 0;
  if (failed) std::rethrow_exception(failed);
}

// A rollback to an earlier count: the occurrences collected after the first n are deleted,
// whole blocks from the head while they fit in what is to delete, then the tail of the block
// that holds the n-th occurrence.
void KyrSubdGarbageCollector::Truncate(int n) {
  int remaining = count_ - n;
  std::exception_ptr failed;
  while (remaining > 0 && head_) {
    const int inHead = head_->GetCount();
    try {
      if (inHead > remaining) {
        head_->Truncate(inHead - remaining);
        break;
      }
      DropHeadBlock();
    } catch (...) {
      if (!failed) failed = std::current_exception();
      if (inHead > remaining) break;
    }
    remaining -= inHead;
  }
  count_ = n;
  if (failed) std::rethrow_exception(failed);
}

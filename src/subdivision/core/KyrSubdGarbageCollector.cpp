#include "KyrSubdGarbageCollector.h"

#include <new>

#include "KyrSubdGarbageBlock.h"
#include "KyrSubdInternalError.h"

KyrSubdGarbageCollector::KyrSubdGarbageCollector() = default;

KyrSubdGarbageCollector::~KyrSubdGarbageCollector() { Flush(); }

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

void KyrSubdGarbageCollector::DropHeadBlock() {
  KyrSubdGarbageBlock* block = head_;
  head_ = block->SetNext(nullptr);
  block->Truncate(0);
  block->Clear();
  delete block;
}

// Deletes newest block first; within a block, the occurrences go in the order of collection.
void KyrSubdGarbageCollector::Flush() {
  while (head_) DropHeadBlock();
  count_ = 0;
}

// A rollback to an earlier count: the occurrences collected after the first n are deleted,
// whole blocks from the head while they fit in what is to delete, then the tail of the block
// that holds the n-th occurrence.
void KyrSubdGarbageCollector::Truncate(int n) {
  int remaining = count_ - n;
  while (remaining > 0 && head_) {
    const int inHead = head_->GetCount();
    if (inHead > remaining) {
      head_->Truncate(inHead - remaining);
      break;
    }
    DropHeadBlock();
    remaining -= inHead;
  }
  count_ = n;
}

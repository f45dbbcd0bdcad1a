#include "KyrtfoQueue.h"

#include <new>

#include "KyrError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

KyrtfoQueue::KyrtfoQueue(const KyrtfoQueue& other) { CopyFrom(other); }

KyrtfoQueue& KyrtfoQueue::operator=(const KyrtfoQueue& other) {
  if (this != &other) {
    Clear();
    CopyFrom(other);
  }
  return *this;
}

KyrtfoQueue::~KyrtfoQueue() { Clear(); }

// Only the queued values are copied, not the spare nodes.
void KyrtfoQueue::CopyFrom(const KyrtfoQueue& other) {
  KyrtfoQueueNode* node = other.head_;
  for (int i = 0; i < other.count_ && node; ++i, node = node->next) Push(node->value);
}

bool KyrtfoQueue::Push(void* value) {
  KyrtfoQueueNode* node = new (std::nothrow) KyrtfoQueueNode;
  if (!node) return false;
  node->value = value;
  node->next = nullptr;
  if (!head_) {
    head_ = tail_ = node;
  } else if (count_ == 0) {
    // Only spare nodes are left (a reusing Flush, or pops after reusing pushes): their values
    // are no longer queued, so the new node goes in front of them as the only queued one.
    node->next = head_;
    head_ = tail_ = node;
  } else {
    // Spare nodes beyond the tail (left by a reusing Flush) stay after the new tail.
    node->next = tail_->next;
    tail_->next = node;
    tail_ = node;
  }
  ++count_;
  return true;
}

bool KyrtfoQueue::Push_new(void* value) {
  if (head_ && tail_ && count_ != 0) {
    if (tail_->next) {
      tail_ = tail_->next;
      tail_->value = value;
      ++count_;
      return true;
    }
    return Push(value);
  }
  if (head_ && tail_ && count_ == 0) {
    head_->value = value;
    tail_ = head_;
    ++count_;
    return true;
  }
  if (count_ == 0) {
    Clear();
    return Push(value);
  }
  KyrThrow(KyrtfoCreateInvalidInternalDataError("KyrtfoQueue", 106), "KyrtfoQueue", 106);
}

void* KyrtfoQueue::Pop() {
  if (!head_ || count_ == 0) return nullptr;
  KyrtfoQueueNode* node = head_;
  void* value = node->value;
  head_ = node->next;
  if (cursor_ == node) cursor_ = nullptr;
  if (tail_ == node) tail_ = nullptr;
  delete node;
  --count_;
  if (count_ == 0 && !head_) tail_ = nullptr;
  if (count_ == 0 && head_) tail_ = head_;  // spare nodes remain; the next Push_new reuses them
  return value;
}

bool KyrtfoQueue::Find(const void* value) const {
  if (count_ == 0) return false;
  for (const KyrtfoQueueNode* node = head_; node; node = node->next)
    if (node->value == value) return true;
  return false;
}

void* KyrtfoQueue::Next(const void* value) {
  if (count_ == 0 || !head_) return nullptr;
  if (!value) {
    cursor_ = head_;
    return head_->value;
  }
  if (cursor_ && cursor_->value == value) {
    cursor_ = cursor_->next;
    return cursor_ ? cursor_->value : nullptr;
  }
  for (KyrtfoQueueNode* node = head_; node; node = node->next) {
    if (node->value == value) {
      cursor_ = node->next;
      return cursor_ ? cursor_->value : nullptr;
    }
  }
  cursor_ = nullptr;
  return nullptr;
}

bool KyrtfoQueue::Clear() {
  KyrtfoQueueNode* node = head_;
  while (node) {
    KyrtfoQueueNode* next = node->next;
    delete node;
    node = next;
  }
  head_ = tail_ = cursor_ = nullptr;
  count_ = 0;
  return true;
}

void KyrtfoQueue::Flush(short reuse) {
  if (reuse) {
    count_ = 0;
    return;
  }
  Clear();
}

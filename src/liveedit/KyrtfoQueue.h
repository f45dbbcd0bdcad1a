#pragma once

#include <cstddef>
#include <deque>

/// A first-in first-out queue of node pointers, used as a work queue.
class KyrtfoQueue {
 public:
  KyrtfoQueue() = default;
  KyrtfoQueue(const KyrtfoQueue&) = delete;
  KyrtfoQueue& operator=(const KyrtfoQueue&) = delete;

  /// Adds `node` at the end.
  void Push(void* node) { nodes_.push_back(node); }
  /// Removes and answers the first node; null when the queue is empty.
  void* Pop();
  /// Whether `node` is in the queue.
  bool Find(const void* node) const;
  /// Empties the queue.
  void Clear() { nodes_.clear(); }
  /// Number of nodes.
  std::size_t Size() const { return nodes_.size(); }

 private:
  std::deque<void*> nodes_;
};

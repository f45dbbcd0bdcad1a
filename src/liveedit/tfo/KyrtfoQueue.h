#pragma once

#include <cstddef>

/// A node of a KyrtfoQueue: a value and the next node. Nodes belong to their queue.
struct KyrtfoQueueNode {
  void* value = nullptr;
  KyrtfoQueueNode* next = nullptr;
};

/// A first-in first-out queue of pointers (not owned), as a chain of nodes from the head to the
/// tail. Beyond the tail the chain may hold spare nodes left by a Flush that keeps them; the
/// count is the number of queued values. Queues are copied value by value: two queues never
/// share nodes. Not thread-safe.
class KyrtfoQueue {
 public:
  KyrtfoQueue() = default;
  /// A queue holding the values of `other`, in order, without cursor.
  KyrtfoQueue(const KyrtfoQueue& other);
  /// Makes this queue an independent copy of `other`.
  KyrtfoQueue& operator=(const KyrtfoQueue& other);
  /// Frees every node.
  virtual ~KyrtfoQueue();

  /// The number of queued values.
  std::size_t Size() const { return static_cast<std::size_t>(count_); }
  /// Queues `value` after the tail (in front of the spare nodes when no value is queued); false
  /// only when no node can be made.
  bool Push(void* value);
  /// Unqueues and answers the head's value; null when the queue is empty.
  void* Pop();
  /// Whether a node from the head to the end of the chain holds `value`; false when the queue
  /// is empty. Spare nodes beyond the tail are looked at too.
  bool Find(const void* value) const;
  /// Walks the queue: with null, the head's value; with the value returned by the previous
  /// call, the value after it (one step per call); with another value, the value after its
  /// first node. Null at the end, when the value is not found, and on an empty queue.
  void* Next(const void* value);
  /// Frees every node and empties the queue; answers true.
  bool Clear();

 protected:
  /// With `reuse` nonzero only the count becomes 0 and the nodes stay for Push_new; otherwise
  /// as Clear.
  void Flush(short reuse);
  /// Queues `value`, reusing the spare node after the tail when there is one. A nonzero count
  /// without head or tail throws the invalid-internal-data error ("KyrtfoQueue", 106).
  bool Push_new(void* value);

 private:
  void CopyFrom(const KyrtfoQueue& other);

  KyrtfoQueueNode* head_ = nullptr;
  KyrtfoQueueNode* tail_ = nullptr;
  KyrtfoQueueNode* cursor_ = nullptr;
  int count_ = 0;
};

/*
 * Takes nodes from the front and searches them one by one, comparing pointers and not contents.
 */
#include "KyrtfoQueue.h"

#include <algorithm>

void* KyrtfoQueue::Pop() {
  // A null that was pushed also comes back as null, so only `Size` tells it from an empty queue.
  if (nodes_.empty()) return nullptr;
  void* first = nodes_.front();
  nodes_.pop_front();
  return first;
}

bool KyrtfoQueue::Find(const void* node) const {
  return std::find(nodes_.begin(), nodes_.end(), node) != nodes_.end();
}

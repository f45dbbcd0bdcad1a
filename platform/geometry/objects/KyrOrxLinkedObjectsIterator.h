#pragma once

#include <cstddef>
#include <utility>
#include <vector>

class KyrOrxObject;

/// A walk over the objects a modeler object is linked to (the objects it is made from), taken
/// when the iterator is made. The caller that asked for the iterator deletes it.
class KyrOrxLinkedObjectsIterator {
 public:
  explicit KyrOrxLinkedObjectsIterator(std::vector<KyrOrxObject*> linked)
      : linked_(std::move(linked)) {}
  /// The next linked object; null once all were given.
  KyrOrxObject* Next() { return next_ < linked_.size() ? linked_[next_++] : nullptr; }

 private:
  std::vector<KyrOrxObject*> linked_;
  std::size_t next_ = 0;
};

#pragma once

#include <unordered_set>
#include <vector>

/// A set of tags (the unsigned identifiers of modeler objects in their container), kept in
/// insertion order: Get walks the tags in the order they were first inserted.
class KyrOrxTagHashTable {
 public:
  /// An empty table with room for about `size` tags.
  explicit KyrOrxTagHashTable(int size = 0) {
    if (size > 0) {
      tags_.reserve(static_cast<std::size_t>(size));
      present_.reserve(static_cast<std::size_t>(size));
    }
  }
  /// Inserts `tag`; answers false when it was already there.
  bool Insert(unsigned tag) {
    if (!present_.insert(tag).second) return false;
    tags_.push_back(tag);
    return true;
  }
  /// Whether `tag` is in the table.
  bool Locate(unsigned tag) const { return present_.count(tag) != 0; }
  /// Number of tags.
  int Size() const { return static_cast<int>(tags_.size()); }
  /// The tag inserted in position `index` (0 to Size()-1).
  unsigned Get(int index) const { return tags_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<unsigned> tags_;
  std::unordered_set<unsigned> present_;
};

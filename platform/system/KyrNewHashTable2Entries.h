#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

/// A table of ordered pairs of objects, each pair held once, in insertion order. The objects are
/// not owned.
class KyrNewHashTable2Entries {
 public:
  /// An empty table sized for about `expectedSize` pairs (a hint only).
  explicit KyrNewHashTable2Entries(int expectedSize = 0);
  virtual ~KyrNewHashTable2Entries() = default;
  KyrNewHashTable2Entries(const KyrNewHashTable2Entries&) = delete;
  KyrNewHashTable2Entries& operator=(const KyrNewHashTable2Entries&) = delete;

  /// Adds the pair (`first`, `second`); answers 1 when added, 0 when it was already there.
  /// (a, b) and (b, a) are two pairs.
  int Insert(void* first, void* second);
  /// Whether the pair (`first`, `second`) is in the table.
  bool Locate(void* first, void* second) const;
  /// Number of pairs.
  int Size() const { return static_cast<int>(pairs_.size()); }
  /// The first and second member of the pair at 0-based `index`; null outside 0..Size()-1.
  void* GetFirst(int index) const;
  void* GetSecond(int index) const;

 private:
  struct PairHash {
    std::size_t operator()(const std::pair<void*, void*>& p) const noexcept;
  };
  std::vector<std::pair<void*, void*>> pairs_;
  std::unordered_set<std::pair<void*, void*>, PairHash> index_;
};

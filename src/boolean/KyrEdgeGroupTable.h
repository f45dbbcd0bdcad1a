#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyrListTypes.h"

/// A group of edges tied to one pair of objects (neither owned); the user appends edges to it.
struct KyrEdgeGroup {
  const void* first = nullptr;
  const void* second = nullptr;
  KyrListPtrKyrEdge edges;
};

/// Groups of edges keyed by an ordered pair of objects, in the order the groups were made. The
/// table owns its groups.
class KyrEdgeGroupTable {
 public:
  KyrEdgeGroupTable() = default;
  ~KyrEdgeGroupTable();
  KyrEdgeGroupTable(const KyrEdgeGroupTable&) = delete;
  KyrEdgeGroupTable& operator=(const KyrEdgeGroupTable&) = delete;

  /// The group of the pair (`first`, `second`), made with no edge when the table has none.
  KyrEdgeGroup* FindOrAdd(const void* first, const void* second);
  /// The number of groups.
  int Size() const { return static_cast<int>(groups_.size()); }
  /// The group at `position` (0 to Size() - 1), null outside.
  KyrEdgeGroup* Get(int position) const;

  /// The hash of a group: the sum, wrapping in 32 bits, of the address hashes of its two
  /// objects; 0 for a null group.
  static uint32_t Hash(const KyrEdgeGroup* group);
  /// 0 when both groups are given and name the same pair in the same order, 1 ("different")
  /// otherwise.
  static int Compare(const KyrEdgeGroup* a, const KyrEdgeGroup* b);

 private:
  struct PairHash {
    size_t operator()(const KyrEdgeGroup* group) const { return Hash(group); }
  };
  struct PairEqual {
    bool operator()(const KyrEdgeGroup* a, const KyrEdgeGroup* b) const {
      return Compare(a, b) == 0;
    }
  };
  std::vector<KyrEdgeGroup*> groups_;
  std::unordered_map<const KyrEdgeGroup*, KyrEdgeGroup*, PairHash, PairEqual> index_;
};

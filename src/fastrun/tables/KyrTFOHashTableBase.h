#pragma once

#include "KyrOrxHashTable.h"
#include "KyrOrxPool.h"

class KyrAdaptiveHashTable;

/// A set of untyped pointers (not owned) in insertion order, hashed by address, with the set
/// comparisons that the face-editing operators' typed tables build on. Positions, order and the
/// refusal of null are those of KyrOrxHashTable.
class KyrTFOHashTableBase : public KyrOrxHashTable {
 public:
  /// Initial size of a set made without one.
  static constexpr int kDefaultSize = 100;

  /// An empty set sized for about `initialSize` elements.
  explicit KyrTFOHashTableBase(int initialSize = kDefaultSize);
  /// A set holding the elements of `other` in its order, sized for twice its size.
  KyrTFOHashTableBase(const KyrTFOHashTableBase& other);
  /// Takes over the elements of `other`, in its order, and leaves `other` empty.
  KyrTFOHashTableBase(KyrTFOHashTableBase&& other) noexcept;
  KyrTFOHashTableBase& operator=(const KyrTFOHashTableBase&) = default;
  KyrTFOHashTableBase& operator=(KyrTFOHashTableBase&&) noexcept = default;
  ~KyrTFOHashTableBase() override;

  /// Whether every element of `other` is here: FALSE when `other` is empty or bigger than this
  /// set.
  bool Contains(const KyrOrxHashTable& other) const;
  /// Whether an element of the smaller of the two sets is in the bigger one; two sets of which
  /// one is empty are not intersected.
  bool IsIntersected(const KyrOrxHashTable& other) const;
  /// Whether the two sets have the same size and every element of `other` is here (two empty
  /// sets are the same).
  bool IsSameAs(const KyrOrxHashTable& other) const;
  /// Inserts every element of this set into `target`, in position order.
  void ConvertTo(KyrAdaptiveHashTable& target) const;

  KYR_DECLARE_POOL();
};

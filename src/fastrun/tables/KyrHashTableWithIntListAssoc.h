#pragma once

#include <cstdint>
#include <vector>

#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrOrxPool.h"

/// A table of untyped pointers (not owned), each with a list of 16-bit integers, kept by open
/// addressing of its own. Elements take the indices 0 to Size()-1 in insertion order.
///
/// Layout: `capacity` element places; an index array of `modulus + 4` slots (4 is the margin),
/// each holding an element index or -1 when empty. An element hashes to the slot
/// `hash % modulus` and the search walks the slots forward from there (without wrapping round)
/// up to an empty slot or the end of the array. The modulus is a "nice" one: the smallest number
/// not below the wanted one that none of the primes 2 to 19 below it divides.
///
/// Growth: the table doubles its capacity when its size reaches capacity - 1, or when a walk
/// meets the end of the index array without an empty slot; the modulus then becomes the nice
/// modulus of twice the new capacity and every element is placed again in index order.
///
/// Hash: the address of the element divided by 8 (the alignment of the elements).
class KyrHashTableWithIntListAssoc {
 public:
  /// Margin of the index array beyond the modulus.
  static constexpr int kMargin = 4;
  /// The smallest capacity of a table.
  static constexpr int kMinimumCapacity = 32;
  /// The largest size asked at construction (bit 30 set is refused: the table would not be
  /// addressable with 32-bit indices once doubled).
  static constexpr int kMaximumInitialSize = (1 << 30) - 1;

  /// An empty table for about `size` elements: capacity max(size, 32), modulus the nice
  /// modulus of 64 below 32 and of 2 * size from there. A size above kMaximumInitialSize goes to
  /// the null report and is taken as 32.
  explicit KyrHashTableWithIntListAssoc(int size = 0);
  virtual ~KyrHashTableWithIntListAssoc();
  KyrHashTableWithIntListAssoc(const KyrHashTableWithIntListAssoc&) = default;
  KyrHashTableWithIntListAssoc& operator=(const KyrHashTableWithIntListAssoc&) = default;

  /// Appends `list` to the list of `element`, inserting the element (with a copy of `list`) when
  /// it is new. A null element goes to the null report and nothing is inserted. Answers 0.
  int Insert(void* element, const KyrListValShort& list);
  /// Appends `value` to the list of `element` and answers its index when it is present;
  /// otherwise inserts it with the one-value list and answers -1 (also for a null element, which
  /// goes to the null report).
  int Insert(void* element, short value);
  /// The index of `element`, -1 when it is absent (or null).
  int LocateItem(void* element) const;
  /// The index of `element`, -1 when absent; when present, `list` receives a copy of its list
  /// (left untouched otherwise).
  int LocateItem(void* element, KyrListValShort& list) const;
  /// A copy of the list of `element`, empty when it is absent.
  KyrListValShort GetAssoc(void* element) const;
  /// A copy of the list at `index`; outside 0..Size()-1 the null report and an empty list.
  KyrListValShort GetAssoc(int index) const;
  /// The element at `index`, null outside 0..Size()-1.
  void* GetItem(int index) const;

  /// Number of elements.
  int Size() const { return size_; }
  /// Number of element places.
  int GetCapacity() const { return capacity_; }
  /// The modulus of the hash (index slots minus the margin).
  int GetModulus() const { return indexSlots_ - kMargin; }

  /// The nice modulus of `x` (a negative `x` counts as 0) plus the margin.
  static int UpToNiceModulo(int x);

  KYR_DECLARE_POOL();

 protected:
  /// The first index slot of the walk of `element`.
  int Hash(const void* element) const;
  /// Doubles the capacity, takes the nice modulus of twice the new capacity and places every
  /// element again in index order with its list.
  void Reallocate();

 private:
  // Places the element at index `index` in the index array; false when the walk meets the end
  // of the array first.
  bool Place(int index);
  // Makes the index array of `slots` empty slots and places elements 0 to size_-1 (growing the
  // modulus until they all fit).
  void Rebuild(int slots);
  // The slot that holds `element`, or the empty slot where it would go; -1 when the walk meets
  // the end of the array.
  int Walk(const void* element, bool* found) const;

  int capacity_ = 0;
  int size_ = 0;
  int indexSlots_ = 0;
  std::vector<int32_t> index_;
  std::vector<void*> keys_;
  std::vector<KyrListValShort> lists_;
};

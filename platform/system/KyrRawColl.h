#pragma once

#include <cstdint>
#include <vector>

#include "KyrListBounds.h"

/// A collection of plain values (numbers or untyped pointers), indexed from 1. Values are compared
/// with ==, so a floating-point value is found only when it is exactly equal (a NaN never is).
///
/// A position outside the valid range (1..Size() for access, Set and removal, 1..Size()+1 for
/// insertion) ends the process through
/// KyrOrxFatalError("AssertionFailed:iPos > 0 && iPos <= _Size"); InsertAt outside 1..Size()+1
/// ends in "AssertionFailed:iPos >= 1 && iPos <= _Size+1" and Swap in
/// "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size".
///
/// The library names the collections KyrRawCollint, KyrRawCollfloat, KyrRawColldouble and
/// KyrRawCollPV below; they are classes of their own, so that headers can declare them forward.
template <class T>
class KyrRawCollOf {
 public:
  /// An empty collection.
  KyrRawCollOf() = default;
  /// An empty collection with room for `capacity` values (a negative capacity counts as 0).
  explicit KyrRawCollOf(int capacity) { values_.reserve(capacity > 0 ? capacity : 0); }

  /// Adds `value` at the end.
  void Append(T value) { values_.push_back(value); }
  /// Inserts `value` at position `pos`, moving the values from `pos` on up by one; `pos` = Size()+1
  /// appends. Fatal error when `pos` is outside 1..Size()+1.
  void InsertAt(int pos, T value) {
    KyrListBounds::CheckInsertPosition(pos, Size());
    values_.insert(values_.begin() + (pos - 1), value);
  }
  /// Replaces the value at position `pos` by `value`. Fatal error when `pos` is outside 1..Size().
  void Set(int pos, T value) { (*this)[pos] = value; }

  /// Number of values.
  int Size() const { return static_cast<int>(values_.size()); }
  /// The value at position `pos` (1..Size()), assignable. Fatal error out of range.
  T& operator[](int pos) {
    KyrListBounds::CheckPosition(pos, Size());
    return values_[pos - 1];
  }
  /// The value at position `pos` (1..Size()). Fatal error out of range.
  T operator[](int pos) const {
    KyrListBounds::CheckPosition(pos, Size());
    return values_[pos - 1];
  }

  /// Position of the first value equal to `value` at or after position `from`, or 0 when there
  /// is none. A `from` below 1 searches from the start.
  int Locate(T value, int from = 1) const {
    for (int i = from > 1 ? from : 1; i <= Size(); ++i) {
      if (values_[i - 1] == value) return i;
    }
    return 0;
  }
  /// Removes the first value equal to `value`; answers its former position, or 0 (collection
  /// unchanged) when there is none.
  int RemoveValue(T value) {
    const int pos = Locate(value);
    if (pos != 0) values_.erase(values_.begin() + (pos - 1));
    return pos;
  }
  /// Removes the value at position `pos`, moving the later values down by one. Fatal error when
  /// `pos` is outside 1..Size().
  void RemovePosition(int pos) {
    KyrListBounds::CheckPosition(pos, Size());
    values_.erase(values_.begin() + (pos - 1));
  }
  /// Empties the collection.
  void RemoveAll() { values_.clear(); }

  /// True when both collections have the same size and equal values at every position.
  friend bool operator==(const KyrRawCollOf& a, const KyrRawCollOf& b) {
    return a.values_ == b.values_;
  }

 private:

  std::vector<T> values_;
};

/// A collection of ints, indexed from 1 (see KyrRawCollOf).
class KyrRawCollint : public KyrRawCollOf<int> {
 public:
  using KyrRawCollOf<int>::KyrRawCollOf;
};

/// A collection of floats, indexed from 1 (see KyrRawCollOf).
class KyrRawCollfloat : public KyrRawCollOf<float> {
 public:
  using KyrRawCollOf<float>::KyrRawCollOf;
};

/// A collection of doubles, indexed from 1 (see KyrRawCollOf).
class KyrRawColldouble : public KyrRawCollOf<double> {
 public:
  using KyrRawCollOf<double>::KyrRawCollOf;
};

/// A collection of untyped pointers (void*, not owned, null allowed), indexed from 1 (see
/// KyrRawCollOf).
class KyrRawCollPV : public KyrRawCollOf<void*> {
 public:
  using KyrRawCollOf<void*>::KyrRawCollOf;

  // KyrRawCollPV_QuickSort.cpp
  /// Sorts the pointers in place by `compare` (negative: the first argument comes first;
  /// positive: after; 0: equal). Quicksort with the middle value as pivot; values that compare
  /// equal keep no particular order. Any answer of `compare`, even an inconsistent one, leaves
  /// every value in the collection (the walk stays within its bounds). A null `compare` does
  /// nothing.
  void QuickSort(int (*compare)(const void* first, const void* second));
};

/// A collection of unsigned pointer-sized values (persistent tags), indexed from 1 (see
/// KyrRawCollOf).
class KyrRawCollKyrULONGPTR : public KyrRawCollOf<uintptr_t> {
 public:
  using KyrRawCollOf<uintptr_t>::KyrRawCollOf;
  /// Removes the repeated values, keeping the first of each in place.
  void RemoveDuplicates() {
    for (int i = Size(); i >= 2; --i)
      if (Locate((*this)[i]) < i) RemovePosition(i);
  }
};

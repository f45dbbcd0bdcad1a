#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "KyrListBounds.h"

/// A list of values of type T, indexed from 1. The list owns copies of its values. Values are
/// compared with T's operator== (Locate, RemoveValue, RemoveDuplicates, operator==). T must be
/// copyable; it needs to be complete only where the list is used.
///
/// A position outside the valid range (1..Size() for access, removal, replacement and swapping,
/// 1..Size()+1 for insertion) ends the process through
/// KyrOrxFatalError("AssertionFailed:iPos > 0 && iPos <= _Size"); InsertAt outside 1..Size()+1
/// ends in "AssertionFailed:iPos >= 1 && iPos <= _Size+1" and Swap in
/// "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size".
template <class T>
class KyrListValOf {
 public:
  /// Element type and iterators, for range-for and standard algorithms.
  using value_type = T;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  /// An empty list.
  KyrListValOf() = default;
  /// An empty list with room for `capacity` values (a negative capacity counts as 0).
  explicit KyrListValOf(int capacity) { values_.reserve(capacity > 0 ? capacity : 0); }
  /// Copies and moves the entries.
  KyrListValOf(const KyrListValOf&) = default;
  KyrListValOf(KyrListValOf&&) noexcept = default;
  KyrListValOf& operator=(const KyrListValOf&) = default;
  KyrListValOf& operator=(KyrListValOf&&) noexcept = default;

  /// Adds a copy of `value` at the end (`value` may be an entry of this list).
  void Append(const T& value) {
    T copy(value);
    values_.push_back(std::move(copy));
  }
  /// Adds copies of every value of `other` at the end, in order (`other` may be this list).
  void Append(const KyrListValOf& other) {
    std::vector<T> added = other.values_;
    values_.insert(values_.end(), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
  }
  /// Inserts a copy of `value` at position `pos`, moving the values from `pos` on up by one;
  /// `pos` = Size()+1 appends. `value` may be an entry of this list. Fatal error when `pos` is
  /// outside 1..Size()+1.
  void InsertAt(int pos, const T& value) {
    KyrListBounds::CheckInsertPosition(pos, Size());
    T copy(value);
    values_.insert(values_.begin() + (pos - 1), std::move(copy));
  }

  /// Number of values.
  int Size() const { return static_cast<int>(values_.size()); }
  /// The value at position `pos` (1..Size()), assignable. Fatal error out of range.
  T& operator[](int pos) {
    KyrListBounds::CheckPosition(pos, Size());
    return values_[pos - 1];
  }
  /// The value at position `pos` (1..Size()). Fatal error out of range.
  const T& operator[](int pos) const {
    KyrListBounds::CheckPosition(pos, Size());
    return values_[pos - 1];
  }

  /// Position of the first value equal to `value` at or after position `from`, or 0 when there
  /// is none. A `from` below 1 searches from the start; one past the end answers 0.
  int Locate(const T& value, int from = 1) const {
    for (int i = from > 1 ? from : 1; i <= Size(); ++i) {
      if (values_[i - 1] == value) return i;
    }
    return 0;
  }
  /// Removes the first value equal to `value`; answers its former position, or 0 (list
  /// unchanged) when there is none.
  int RemoveValue(const T& value) {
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
  /// Empties the list.
  void RemoveAll() { values_.clear(); }
  /// For each position in turn, removes every later value equal to the one there, so that the
  /// first occurrence of each value stays, in its order. When `removed` is given (and is not this
  /// list), each removed value is appended to it in that order: the later copies of the first
  /// kept value, then those of the second, and so on. Answers the number of values removed. The
  /// cost is quadratic in the size (values are only known to have operator==).
  int RemoveDuplicates(KyrListValOf* removed = nullptr) {
    const std::size_t n = values_.size();
    std::vector<bool> dropped(n, false);
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < n; ++i) {
      if (dropped[i]) continue;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (!dropped[j] && values_[j] == values_[i]) {
          dropped[j] = true;
          order.push_back(j);
        }
      }
    }
    if (removed != nullptr && removed != this) {
      for (std::size_t j : order) removed->Append(values_[j]);
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!dropped[i]) {
        if (k != i) values_[k] = std::move(values_[i]);
        ++k;
      }
    }
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(k), values_.end());
    return static_cast<int>(order.size());
  }
  /// Replaces the value at position `pos` by a copy of `value`. Fatal error when `pos` is outside
  /// 1..Size().
  void Replace(int pos, const T& value) {
    KyrListBounds::CheckPosition(pos, Size());
    T copy(value);
    values_[pos - 1] = std::move(copy);
  }
  /// Exchanges the values at positions `pos1` and `pos2`. Fatal error when either is outside
  /// 1..Size().
  void Swap(int pos1, int pos2) {
    KyrListBounds::CheckSwapPositions(pos1, pos2, Size());
    if (pos1 != pos2) std::swap(values_[pos1 - 1], values_[pos2 - 1]);
  }
  /// Reverses the order of the values.
  void Reverse() { std::reverse(values_.begin(), values_.end()); }
  /// Sorts the values so that `compare(&a, &b) < 0` puts `a` before `b`; the function receives
  /// the addresses of the two values. The sort is a stable merge sort: values that compare equal
  /// keep their relative order, so the result depends only on the values and the function. A
  /// function that is not a consistent order still ends with a permutation of the values.
  void QuickSort(int (*compare)(const T*, const T*)) {
    const std::size_t n = values_.size();
    if (n < 2) return;
    std::vector<T> buffer(values_);
    std::vector<T>* from = &values_;
    std::vector<T>* to = &buffer;
    for (std::size_t width = 1; width < n; width *= 2) {
      for (std::size_t lo = 0; lo < n; lo += 2 * width) {
        const std::size_t mid = std::min(lo + width, n);
        const std::size_t hi = std::min(lo + 2 * width, n);
        std::size_t i = lo, j = mid, k = lo;
        while (i < mid && j < hi) {
          if (compare(&(*from)[j], &(*from)[i]) < 0) {
            (*to)[k++] = std::move((*from)[j++]);
          } else {
            (*to)[k++] = std::move((*from)[i++]);
          }
        }
        while (i < mid) (*to)[k++] = std::move((*from)[i++]);
        while (j < hi) (*to)[k++] = std::move((*from)[j++]);
      }
      std::swap(from, to);
    }
    if (from != &values_) values_.swap(buffer);
  }

  /// True when both lists have the same size and equal values at every position.
  friend bool operator==(const KyrListValOf& a, const KyrListValOf& b) {
    return a.values_ == b.values_;
  }

  /// Iteration over the values from position 1 to Size().
  iterator begin() { return values_.begin(); }
  iterator end() { return values_.end(); }
  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }

 private:

  std::vector<T> values_;
};

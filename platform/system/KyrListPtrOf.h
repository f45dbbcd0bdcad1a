#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyrListBounds.h"

/// A list of pointers to T, indexed from 1. The list does not own what its entries point to; null
/// entries are allowed. T may be incomplete (and may be void) wherever the list only stores and
/// compares pointers. Entries are compared by address.
///
/// A position outside the valid range (1..Size() for access, removal, replacement and swapping,
/// 1..Size()+1 for insertion) ends the process through
/// KyrOrxFatalError("AssertionFailed:iPos > 0 && iPos <= _Size"); InsertAt outside 1..Size()+1
/// ends in "AssertionFailed:iPos >= 1 && iPos <= _Size+1" and Swap in
/// "AssertionFailed:iPos1 > 0 && iPos1 <= _Size && iPos2 > 0 && iPos2 <= _Size".
template <class T>
class KyrListPtrOf {
 public:
  /// Element type and iterators, for range-for and standard algorithms.
  using value_type = T*;
  using iterator = typename std::vector<T*>::iterator;
  using const_iterator = typename std::vector<T*>::const_iterator;

  /// An empty list.
  KyrListPtrOf() = default;
  /// An empty list with room for `capacity` entries (a negative capacity counts as 0).
  explicit KyrListPtrOf(int capacity) { entries_.reserve(capacity > 0 ? capacity : 0); }
  /// A list of the `count` entries of `array`, in order (none for a null array or a count
  /// below 1), with room for at least four.
  KyrListPtrOf(T* const* array, int count) {
    entries_.reserve(count > 4 ? count : 4);
    if (array)
      for (int i = 0; i < count; ++i) entries_.push_back(array[i]);
  }
  /// Copies and moves the entries.
  KyrListPtrOf(const KyrListPtrOf&) = default;
  KyrListPtrOf(KyrListPtrOf&&) noexcept = default;
  KyrListPtrOf& operator=(const KyrListPtrOf&) = default;
  KyrListPtrOf& operator=(KyrListPtrOf&&) noexcept = default;

  /// Adds `entry` at the end.
  void Append(T* entry) { entries_.push_back(entry); }
  /// Adds every entry of `other` at the end, in order (`other` may be this list: it is doubled).
  void Append(const KyrListPtrOf& other) {
    const std::vector<T*> added = other.entries_;
    entries_.insert(entries_.end(), added.begin(), added.end());
  }
  /// Inserts `entry` at position `pos`, moving the entries from `pos` on up by one; `pos` =
  /// Size()+1 appends. Fatal error when `pos` is outside 1..Size()+1.
  void InsertAt(int pos, T* entry) {
    KyrListBounds::CheckInsertPosition(pos, Size());
    entries_.insert(entries_.begin() + (pos - 1), entry);
  }

  /// Number of entries.
  int Size() const { return static_cast<int>(entries_.size()); }
  /// The entry at position `pos` (1..Size()), assignable. Fatal error out of range.
  T*& operator[](int pos) {
    KyrListBounds::CheckPosition(pos, Size());
    return entries_[pos - 1];
  }
  /// The entry at position `pos` (1..Size()). Fatal error out of range.
  T* operator[](int pos) const {
    KyrListBounds::CheckPosition(pos, Size());
    return entries_[pos - 1];
  }

  /// Position of the first entry equal to `entry` at or after position `from`, or 0 when there is
  /// none. A `from` below 1 searches from the start; one past the end answers 0.
  int Locate(const T* entry, int from = 1) const {
    for (int i = from > 1 ? from : 1; i <= Size(); ++i) {
      if (entries_[i - 1] == entry) return i;
    }
    return 0;
  }
  /// Removes the first entry equal to `entry`; answers its former position, or 0 (list unchanged)
  /// when `entry` is absent.
  int RemoveValue(const T* entry) {
    const int pos = Locate(entry);
    if (pos != 0) entries_.erase(entries_.begin() + (pos - 1));
    return pos;
  }
  /// Removes the entry at position `pos`, moving the later entries down by one. Fatal error when
  /// `pos` is outside 1..Size().
  void RemovePosition(int pos) {
    KyrListBounds::CheckPosition(pos, Size());
    entries_.erase(entries_.begin() + (pos - 1));
  }
  /// Empties the list. With `mode` 1 the storage is released as well, so that the list holds no
  /// room beyond what it is built with; any other mode keeps the room for later appends.
  void RemoveAll(int mode = 0) {
    entries_.clear();
    if (mode == 1) std::vector<T*>().swap(entries_);
  }
  /// Removes every null entry, keeping the order of the others; answers how many were removed.
  int RemoveNulls() {
    const auto kept = std::remove(entries_.begin(), entries_.end(), static_cast<T*>(nullptr));
    const int count = static_cast<int>(entries_.end() - kept);
    entries_.erase(kept, entries_.end());
    return count;
  }
  /// Number of entries the list holds room for without growing (never below Size()).
  int Capacity() const { return static_cast<int>(entries_.capacity()); }
  /// For each position in turn, removes every later entry equal to the one there, so that the
  /// first occurrence of each pointer stays, in its order. When `removed` is given (and is not
  /// this list), each removed entry is appended to it in that order: all later copies of the first
  /// kept entry, then those of the second, and so on. Answers the number of entries removed.
  int RemoveDuplicates(KyrListPtrOf* removed = nullptr) {
    std::unordered_map<const T*, int> copies;
    std::vector<T*> kept;
    for (T* entry : entries_) {
      if (copies[entry]++ == 0) kept.push_back(entry);
    }
    const int count = Size() - static_cast<int>(kept.size());
    entries_ = std::move(kept);
    if (removed != nullptr && removed != this) {
      for (T* entry : entries_) {
        for (int n = copies[entry]; n > 1; --n) removed->Append(entry);
      }
    }
    return count;
  }
  /// Removes, for each entry of `other` in order, its first occurrence here when there is one;
  /// answers the number removed. `other` being this list empties it, gives back the room it had
  /// grown to and leaves room for four entries (as a list made from a short array has), and
  /// answers its former size.
  int Remove(const KyrListPtrOf& other) {
    if (&other == this) {
      const int size = Size();
      std::vector<T*>().swap(entries_);
      entries_.reserve(4);
      return size;
    }
    int removed = 0;
    for (T* entry : other.entries_) {
      const auto found = std::find(entries_.begin(), entries_.end(), entry);
      if (found == entries_.end()) continue;
      entries_.erase(found);
      ++removed;
    }
    return removed;
  }
  /// The number of occurrences of `entry`.
  int NbOccur(const T* entry) const {
    return static_cast<int>(std::count(entries_.begin(), entries_.end(), entry));
  }
  /// Copies the first min(`count`, Size()) entries into `array`.
  void FillArray(T** array, int count) const {
    for (int i = 0; i < count && i < Size(); ++i) array[i] = entries_[i];
  }
  /// Appends to `out`, in the order of `a`, each entry of `a` that occurs in `b` (copies in `a`
  /// included); all of `a` when `a` and `b` are one list. Nothing when either is empty.
  static void Intersection(const KyrListPtrOf& a, const KyrListPtrOf& b, KyrListPtrOf& out) {
    if (a.Size() == 0 || b.Size() == 0) return;
    const std::vector<T*> left = a.entries_;
    for (T* entry : left)
      if (&a == &b || b.Locate(entry) != 0) out.Append(entry);
  }
  /// 0 when `a` and `b` are one list; -1 when `a` is shorter, 1 when longer; otherwise the first
  /// non-zero answer of `compare` over the pairs of entries in order, else 0.
  static int Compare(const KyrListPtrOf& a, const KyrListPtrOf& b, int (*compare)(T*, T*)) {
    if (&a == &b) return 0;
    if (a.Size() != b.Size()) return a.Size() < b.Size() ? -1 : 1;
    for (int i = 0; i < a.Size(); ++i)
      if (const int answer = compare(a.entries_[i], b.entries_[i])) return answer;
    return 0;
  }
  /// The same answer as Compare (the comparison is called on the entries directly).
  static int Compare_s(const KyrListPtrOf& a, const KyrListPtrOf& b, int (*compare)(T*, T*)) {
    return Compare(a, b, compare);
  }
  /// Sorts the entries with the C library's quicksort, `compare` given the addresses of two
  /// entries (the order of entries that compare equal is the library's).
  void QuickSort_s(int (*compare)(const void*, const void*)) {
    if (Size() > 1) std::qsort(entries_.data(), entries_.size(), sizeof(T*), compare);
  }
  /// Replaces the entry at position `pos` by `entry`. Fatal error when `pos` is outside 1..Size().
  void Replace(int pos, T* entry) { (*this)[pos] = entry; }
  /// Exchanges the entries at positions `pos1` and `pos2`. Fatal error when either is outside
  /// 1..Size().
  void Swap(int pos1, int pos2) {
    KyrListBounds::CheckSwapPositions(pos1, pos2, Size());
    std::swap(entries_[pos1 - 1], entries_[pos2 - 1]);
  }
  /// Reverses the order of the entries.
  void Reverse() { std::reverse(entries_.begin(), entries_.end()); }
  /// Sorts the entries so that `compare(a, b) < 0` puts `a` before `b`. The sort is a stable merge
  /// sort: entries that compare equal keep their relative order, so the result depends only on
  /// the entries and the function. A function that is not a consistent order still ends with a
  /// permutation of the entries.
  void QuickSort(int (*compare)(T*, T*)) {
    MergeSort(entries_, [compare](T* a, T* b) { return compare(a, b) < 0; });
  }

  /// True when both lists hold the same pointers in the same order.
  friend bool operator==(const KyrListPtrOf& a, const KyrListPtrOf& b) {
    return a.entries_ == b.entries_;
  }

  /// Iteration over the entries from position 1 to Size().
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  // Bottom-up merge sort between `items` and a buffer; on a tie the left run goes first.
  template <class Before>
  static void MergeSort(std::vector<T*>& items, Before before) {
    const std::size_t n = items.size();
    if (n < 2) return;
    std::vector<T*> buffer(n);
    std::vector<T*>* from = &items;
    std::vector<T*>* to = &buffer;
    for (std::size_t width = 1; width < n; width *= 2) {
      for (std::size_t lo = 0; lo < n; lo += 2 * width) {
        const std::size_t mid = std::min(lo + width, n);
        const std::size_t hi = std::min(lo + 2 * width, n);
        std::size_t i = lo, j = mid, k = lo;
        while (i < mid && j < hi)
          (*to)[k++] = before((*from)[j], (*from)[i]) ? (*from)[j++] : (*from)[i++];
        while (i < mid) (*to)[k++] = (*from)[i++];
        while (j < hi) (*to)[k++] = (*from)[j++];
      }
      std::swap(from, to);
    }
    if (from != &items) items.swap(buffer);
  }

  std::vector<T*> entries_;
};

#pragma once

#include <algorithm>

#include "KyrListBounds.h"

/// A list of pointers to T indexed from 1, holding its first 4 entries inline and the rest in a
/// heap array once it grows beyond them. Positions out of range end the process with the
/// platform's fatal error. Not owning: the pointed objects stay the caller's.
template <class T>
class KyrInlineListPtr4 {
 public:
  /// An empty list with room for `capacity` entries (inline for 4 or less).
  explicit KyrInlineListPtr4(int capacity = 4) {
    if (capacity > kInline) Reserve(capacity);
  }
  /// Frees the heap array.
  virtual ~KyrInlineListPtr4() { FreeHeap(); }

  KyrInlineListPtr4(const KyrInlineListPtr4&) = delete;
  KyrInlineListPtr4& operator=(const KyrInlineListPtr4&) = delete;

  /// The number of entries.
  int Size() const { return size_; }
  /// Sets the number of entries to `size` (negative counts as 0), growing the storage when
  /// needed; the new entries are null.
  void Size(int size) {
    if (size < 0) size = 0;
    if (size > capacity_) Reserve(std::max(size, 2 * capacity_));
    for (int i = size_; i < size; ++i) data_[i] = nullptr;
    size_ = size;
  }
  /// Appends `entry`.
  void Append(T* entry) {
    Size(size_ + 1);
    data_[size_ - 1] = entry;
  }
  /// The entry at `pos` (1..Size()), assignable.
  T*& operator[](int pos) {
    KyrListBounds::CheckPosition(pos, size_);
    return data_[pos - 1];
  }
  /// Removes the entry at `pos` (1..Size()), moving the later ones down.
  void RemovePosition(int pos) {
    KyrListBounds::CheckPosition(pos, size_);
    std::copy(data_ + pos, data_ + size_, data_ + pos - 1);
    --size_;
  }
  /// Removes from this list the first occurrence of each entry of `other` and answers how many
  /// were removed. Given the list itself: empties it, answers its former length and goes back to
  /// the inline storage.
  int RemoveList(const KyrInlineListPtr4& other) {
    if (&other == this) {
      const int former = size_;
      FreeHeap();
      size_ = 0;
      return former;
    }
    int removed = 0;
    for (int k = 0; k < other.size_; ++k) {
      T** end = data_ + size_;
      T** found = std::find(data_, end, other.data_[k]);
      if (found == end) continue;
      RemovePosition(static_cast<int>(found - data_) + 1);
      ++removed;
    }
    return removed;
  }

 private:
  static constexpr int kInline = 4;

  void Reserve(int capacity) {
    T** grown = new T*[capacity];
    std::copy(data_, data_ + size_, grown);
    FreeHeap();
    data_ = grown;
    capacity_ = capacity;
  }
  void FreeHeap() {
    if (data_ != inline_) delete[] data_;
    data_ = inline_;
    capacity_ = kInline;
  }

  T* inline_[kInline] = {};
  T** data_ = inline_;
  int size_ = 0;
  int capacity_ = kInline;
};

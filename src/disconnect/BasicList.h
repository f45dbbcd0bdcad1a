#pragma once

/// The small list of untyped pointers of the cell disconnection: pending skin cells, disconnect
/// cells, boundary links, the sets of an integration and the candidate list handed to the
/// client's candidate callback. Up to ten entries live inside the list; beyond, a heap array
/// owned by the list (growth doubles, from 10). Entries are compared by identity, null entries
/// are allowed, positions run from 0 to Size() - 1, and the list never owns what they point to.
///
/// Misuse is written on the platform's error output (followed by a line end) and the operation
/// goes on with the stated answer:
///   "ERROR: bad size argument, BasicList::SetSize", "ERROR: bad allocation, BasicList::SetSize",
///   "ERROR: bad allocation, BasicList::Set",
///   "ERROR: BasicList::RemoveByIndex, bad index or empty loop",
///   "ERROR: BasicList::Remove, list is empty", "Error, bad index, BasicList::swap".
class BasicList {
 public:
  /// An empty list without storage.
  BasicList();
  /// An empty list with room for `capacity` entries (SetSize).
  explicit BasicList(int capacity);
  ~BasicList();
  BasicList(const BasicList&) = delete;
  BasicList& operator=(const BasicList&) = delete;

  /// Makes this list a copy of `other` (count, capacity and entries).
  void Set(const BasicList& other);
  /// Sets the capacity to `n`: 0 frees the storage, up to 10 uses the inside room, more a heap
  /// array; a count above `n` is cut to `n`.
  void SetSize(int n);

  /// The number of entries.
  int Size() const { return count_; }
  /// The number of entries the storage holds.
  int Capacity() const { return capacity_; }
  /// Whether the entries are held inside the list (no heap array).
  bool IsInline() const { return storage_ == inline_ || storage_ == nullptr; }

  /// The entry at `position`, null outside 0 to Size() - 1.
  void* operator[](int position) const;
  /// The writable slot of the entry at `position`; outside the list, a scratch slot (one per
  /// thread) set to null, so that a write through it leaves the list unchanged.
  void*& Slot(int position);

  /// Appends `entry`, growing the storage when full.
  void Append(void* entry);
  /// Appends `entry` and answers 1; answers 0 for null or an entry already present.
  int AppendUnique(void* entry);
  /// The position of the first entry equal to `entry`, -1 when absent.
  int Locate(const void* entry) const;
  /// Removes the first entry equal to `entry` and answers its former position; -1 when absent.
  int Remove(const void* entry);
  /// Removes and answers the entry at `position`; null (with a message) outside the list.
  void* RemoveByIndex(int position);
  /// Removes and answers the last entry; null (with a message) when the list is empty.
  void* RemoveLast();
  /// Exchanges the entries at `i` and `j`; a position outside the list writes a message and
  /// changes nothing.
  void swap(int i, int j);

 private:
  static constexpr int kInline = 10;
  // Frees a heap array and leaves the list without storage.
  void FreeStorage();

  int count_ = 0;
  int capacity_ = 0;
  void** storage_ = nullptr;
  void* inline_[kInline] = {};
};

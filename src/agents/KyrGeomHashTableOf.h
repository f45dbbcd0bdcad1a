#pragma once

#include "live/KyrGeomHashTableBase.h"

/// The typed side shared by the tables of cell manifolds and of cell-manifold groups: entries
/// of `T` keyed by persistent tag (0 for null), two entries being the same when their
/// interfaces give the same implementation object.
template <class T, class List>
class KyrGeomHashTableOf : public KyrGeomHashTableBase {
 public:
  explicit KyrGeomHashTableOf(int initialSize = 0)
      : KyrGeomHashTableBase(initialSize, &HashKeyFunction, &CompareFunction) {}
  /// A table of initial size twice the list's size holding every entry of `list`, in order.
  explicit KyrGeomHashTableOf(const List& list) : KyrGeomHashTableOf(2 * list.Size()) {
    Insert(list);
  }

  using KyrGeomHashTableBase::Insert;
  using KyrGeomHashTableBase::Remove;
  int Insert(T* entry) { return KyrGeomHashTableBase::Insert(entry); }
  /// Inserts every element in list order; how many were added.
  int Insert(const List& list) {
    int count = 0;
    for (int i = 1; i <= list.Size(); ++i) count += Insert(list[i]);
    return count;
  }
  int Remove(T* entry) { return KyrGeomHashTableBase::Remove(entry); }
  /// Removes every element in list order; how many were removed.
  int Remove(const List& list) {
    int count = 0;
    for (int i = 1; i <= list.Size(); ++i) count += Remove(list[i]);
    return count;
  }
  T* Locate(T* entry) const { return static_cast<T*>(KyrGeomHashTableBase::Locate(entry)); }
  int LocateReturnPos(T* entry) const { return KyrGeomHashTableBase::LocateReturnPos(entry); }
  T* KeyLocate(unsigned key) const { return static_cast<T*>(KyrGeomHashTableBase::KeyLocate(key)); }
  T* Get(int position) const { return static_cast<T*>(KyrGeomHashTableBase::Get(position)); }
  T* operator[](int position) const { return Get(position); }
  T* Next(T* entry) const { return static_cast<T*>(KyrGeomHashTableBase::Next(entry)); }
  /// Appends every entry to `list`, positions 0 to size - 1 (the list is not emptied first).
  void ConvertTo(List& list) const {
    for (int i = 0; i < Size(); ++i) list.Append(Get(i));
  }

  /// The persistent tag of the entry, 0 for null.
  static unsigned HashKeyFunction(void* entry);
  /// 0 when both entries give the same implementation object; a null entry is reported and
  /// answers 0.
  static int CompareFunction(void* a, void* b);
};

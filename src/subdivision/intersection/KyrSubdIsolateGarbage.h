#pragma once

#include "KyrSubdArrayOccurenceP.h"

class KyrSubdOccurence;

/// A holder of occurrences to isolate later: engine loops that find occurrences which must
/// disappear while the loop still walks structures pointing to them append them here, and the
/// holder is released when the walk is over. The holder keeps pointers only: deleting it frees
/// its array, never the occurrences. The running TRUE session keeps one
/// (KyrSubdSession::GetIsolateGarbage).
class KyrSubdIsolateGarbage {
 public:
  /// An empty holder (its array made with the size argument 4).
  KyrSubdIsolateGarbage();
  /// Frees the array; the occurrences held are not touched.
  virtual ~KyrSubdIsolateGarbage();
  KyrSubdIsolateGarbage(const KyrSubdIsolateGarbage&) = delete;
  KyrSubdIsolateGarbage& operator=(const KyrSubdIsolateGarbage&) = delete;

  /// The occurrences held; callers append to it (its operator[] at index count).
  KyrSubdArrayOccurenceP& GetOccurences() { return occurences_; }
  /// The same, read only.
  const KyrSubdArrayOccurenceP& GetOccurences() const { return occurences_; }

  /// Releases every occurrence held, in order: a live modifiable one is isolated and handed to
  /// the global garbage collector (KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete); one
  /// already collected, or one that an earlier slot of the same release handed over, is skipped.
  /// A null slot, or an occurrence whose IsModifiable answers anything but TRUE, is a fault and is
  /// skipped. The array is then emptied, and only then a fault raises the engine internal error
  /// 0x2000d. An error of an isolation passes on after the array is emptied too.
  void ReleaseAll();
  /// Removes the first slot holding `occurrence`, moving the following ones down; nothing when
  /// it is not held.
  void Remove(KyrSubdOccurence* occurrence);

 private:
  KyrSubdArrayOccurenceP occurences_;
};

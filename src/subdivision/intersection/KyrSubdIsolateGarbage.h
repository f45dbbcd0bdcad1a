#pragma once

#include "KyrSubdArrayOccurenceP.h"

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

 private:
  KyrSubdArrayOccurenceP occurences_;
};

#pragma once

#include "KyrSubdArrayTemplate.h"

/// Engine typed array of integers (`int`): 5 inline slots, growth limit 5.
/// Copy and assignment raise the array error (0x20009).
class KyrSubdArrayInt : public KyrSubdInlineArray<int, 5, 5, KyrSubdArrayInt> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayInt);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator int*() { return Data(); }
  /// The same, read only.
  operator int const*() const { return Data(); }
};

/// Whether `values` holds a non-zero entry: its entries are read from index 0 on through the
/// growing accessor, and the first non-zero one answers true; false when all are zero or the
/// array is empty (KyrSubdArrayInt.cpp).
bool KyrSubdArrayIntHasNonZero(KyrSubdArrayInt& values);

#pragma once

#include "KyrSubdArrayTemplate.h"

/// Heap-only typed array of integers (`int`, limit 5): the buffer is made on the first
/// store; copies are deep, assignment changes nothing.
class KyrSubdArrayMemInt : public KyrSubdMemArray<int, 5, KyrSubdArrayMemInt> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMemInt);
  /// The address of the first element (the buffer, null while none).
  operator int*() { return Data(); }
  /// The same, read only.
  operator int const*() const { return Data(); }
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayInt;

/// Engine typed array of arrays of integers (`KyrSubdArrayInt*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayArrayInt
    : public KyrSubdInlineArray<KyrSubdArrayInt*, 8, 100, KyrSubdArrayArrayInt> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayInt);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator KyrSubdArrayInt**() { return Data(); }
  /// The same, read only.
  operator KyrSubdArrayInt* const*() const { return Data(); }
};

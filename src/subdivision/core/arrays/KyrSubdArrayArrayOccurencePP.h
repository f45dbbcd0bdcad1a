#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayOccurenceP;

/// Engine typed array of arrays of occurrences (`KyrSubdArrayOccurenceP*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayArrayOccurencePP
    : public KyrSubdInlineArray<KyrSubdArrayOccurenceP*, 10, 100, KyrSubdArrayArrayOccurencePP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayOccurencePP);
};

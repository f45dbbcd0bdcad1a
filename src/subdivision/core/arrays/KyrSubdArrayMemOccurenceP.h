#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdOccurence;

/// Heap-only typed array of occurrences (`KyrSubdOccurence*`, limit 100): the buffer is made on the
/// first store; copies are deep, assignment changes nothing. It does not own what it points to.
class KyrSubdArrayMemOccurenceP
    : public KyrSubdMemArray<KyrSubdOccurence*, 100, KyrSubdArrayMemOccurenceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMemOccurenceP);
};

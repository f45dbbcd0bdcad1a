#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdHomogenizationInterval;

/// Engine typed array of homogenisation intervals (`KyrSubdHomogenizationInterval*`): 10 inline
/// slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayIntervalP
    : public KyrSubdInlineArray<KyrSubdHomogenizationInterval*, 10, 100, KyrSubdArrayIntervalP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayIntervalP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdLayDownInterval;

/// Engine typed array of lay-down intervals (`KyrSubdLayDownInterval*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayLayDownIntervalP
    : public KyrSubdInlineArray<KyrSubdLayDownInterval*, 10, 100, KyrSubdArrayLayDownIntervalP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayLayDownIntervalP);
};

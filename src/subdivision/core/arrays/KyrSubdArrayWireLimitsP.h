#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdWireLimits;

/// Engine typed array of wire-limit records (`KyrSubdWireLimits*`): 4 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayWireLimitsP
    : public KyrSubdInlineArray<KyrSubdWireLimits*, 4, 100, KyrSubdArrayWireLimitsP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayWireLimitsP);
};

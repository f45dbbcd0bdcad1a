#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdConfusedLoop;

/// Engine typed array of confused loops (`KyrSubdConfusedLoop*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayConfusedLoopP
    : public KyrSubdInlineArray<KyrSubdConfusedLoop*, 10, 100, KyrSubdArrayConfusedLoopP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayConfusedLoopP);
};

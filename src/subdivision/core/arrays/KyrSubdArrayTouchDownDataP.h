#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdTouchDownData;

/// Engine typed array of touch-down records (`KyrSubdTouchDownData*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayTouchDownDataP
    : public KyrSubdInlineArray<KyrSubdTouchDownData*, 10, 100, KyrSubdArrayTouchDownDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayTouchDownDataP);
};

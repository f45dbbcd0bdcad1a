#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdShellGapData;

/// Engine typed array of shell gap records (`KyrSubdShellGapData*`): 4 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayShellGapDataP
    : public KyrSubdInlineArray<KyrSubdShellGapData*, 4, 100, KyrSubdArrayShellGapDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayShellGapDataP);
};

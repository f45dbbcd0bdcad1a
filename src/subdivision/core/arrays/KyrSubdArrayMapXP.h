#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrMapX;

/// Engine typed array of parameter maps (`KyrMapX*`): 4 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayMapXP : public KyrSubdInlineArray<KyrMapX*, 4, 100, KyrSubdArrayMapXP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMapXP);
};

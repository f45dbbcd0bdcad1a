#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrDisco3DSkin;

/// Engine typed array of disconnection skins (`KyrDisco3DSkin*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayDisco3DSkinP
    : public KyrSubdInlineArray<KyrDisco3DSkin*, 10, 100, KyrSubdArrayDisco3DSkinP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayDisco3DSkinP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayDisco3DSkinP;

/// Engine typed array of arrays of disconnection skins (`KyrSubdArrayDisco3DSkinP*`): 10 inline
/// slots, growth limit 100. Copy and assignment raise the array error (0x20009). It does not own
/// what it points to.
class KyrSubdArrayArrayDisco3DSkinP
    : public KyrSubdInlineArray<KyrSubdArrayDisco3DSkinP*, 10, 100, KyrSubdArrayArrayDisco3DSkinP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayDisco3DSkinP);
};

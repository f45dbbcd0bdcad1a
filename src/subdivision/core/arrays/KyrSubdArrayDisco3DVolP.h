#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrDisco3DVol;

/// Engine typed array of disconnection volumes (`KyrDisco3DVol*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayDisco3DVolP
    : public KyrSubdInlineArray<KyrDisco3DVol*, 10, 100, KyrSubdArrayDisco3DVolP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayDisco3DVolP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdProjectionData;

/// Engine typed array of projection records (`KyrSubdProjectionData*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayProjectionDataP
    : public KyrSubdInlineArray<KyrSubdProjectionData*, 10, 100, KyrSubdArrayProjectionDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayProjectionDataP);
};

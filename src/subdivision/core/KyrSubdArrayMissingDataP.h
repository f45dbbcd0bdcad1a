#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdCuttingData;

/// Engine typed array of cutting-data records (`KyrSubdCuttingData*`): 4 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own the records:
/// the member that fills it for itself deletes them.
class KyrSubdArrayMissingDataP
    : public KyrSubdInlineArray<KyrSubdCuttingData*, 4, 100, KyrSubdArrayMissingDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMissingDataP);
};

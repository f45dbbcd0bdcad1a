#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdCuttingData;

/// Engine typed array of cutting-data records (`KyrSubdCuttingData*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to: the member that fills one for itself deletes the records.
class KyrSubdArrayMissingDataP
    : public KyrSubdInlineArray<KyrSubdCuttingData*, 10, 100, KyrSubdArrayMissingDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMissingDataP);
};

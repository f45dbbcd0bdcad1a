#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdMissingData;

/// Engine typed array of missing-intersection records (`KyrSubdMissingData*`): 10 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayMissingDataP
    : public KyrSubdInlineArray<KyrSubdMissingData*, 10, 100, KyrSubdArrayMissingDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMissingDataP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrDynBooleanSharedFaceSubdData;

/// Engine typed array of shared-face records (`KyrDynBooleanSharedFaceSubdData*`): 10 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArraySharedFaceSubdDataP
    : public KyrSubdInlineArray<KyrDynBooleanSharedFaceSubdData*, 10, 100,
                                KyrSubdArraySharedFaceSubdDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArraySharedFaceSubdDataP);
};

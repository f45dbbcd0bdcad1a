#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdMissingToTrackData;

/// Engine typed array of missing-to-track records (`KyrSubdMissingToTrackData*`): 8 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayMissingToTrackDataP
    : public KyrSubdInlineArray<KyrSubdMissingToTrackData*, 8, 100,
                                KyrSubdArrayMissingToTrackDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMissingToTrackDataP);
};

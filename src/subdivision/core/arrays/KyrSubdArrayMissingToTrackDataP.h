#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdMissingTrack;

/// Engine typed array of missing-to-track records (`KyrSubdMissingTrack*`): 8 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayMissingToTrackDataP
    : public KyrSubdInlineArray<KyrSubdMissingTrack*, 8, 100,
                                KyrSubdArrayMissingToTrackDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMissingToTrackDataP);
};

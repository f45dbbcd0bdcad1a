#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdMultiVolume;

/// Engine typed array of multi-volumes (`KyrSubdMultiVolume*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayMultiVolumeP
    : public KyrSubdInlineArray<KyrSubdMultiVolume*, 8, 100, KyrSubdArrayMultiVolumeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMultiVolumeP);
};

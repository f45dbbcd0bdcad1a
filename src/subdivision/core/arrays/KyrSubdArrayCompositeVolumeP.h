#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdCompositeVolume;

/// Engine typed array of composite volumes (`KyrSubdCompositeVolume*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayCompositeVolumeP
    : public KyrSubdInlineArray<KyrSubdCompositeVolume*, 10, 100, KyrSubdArrayCompositeVolumeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayCompositeVolumeP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqVolume;

/// Engine typed array of model volumes (`KyrVqVolume*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqVolumeP
    : public KyrSubdInlineArray<KyrVqVolume*, 10, 100, KyrSubdArrayVqVolumeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqVolumeP);
};

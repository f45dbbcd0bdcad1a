#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdVolume;

/// Engine typed array of engine volumes (`KyrSubdVolume*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVolumeP : public KyrSubdInlineArray<KyrSubdVolume*, 8, 100, KyrSubdArrayVolumeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVolumeP);
};

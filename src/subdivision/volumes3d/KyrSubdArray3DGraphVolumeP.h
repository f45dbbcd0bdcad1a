#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubd3DGraphVolume;

/// Engine typed array of graph volumes (`KyrSubd3DGraphVolume*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArray3DGraphVolumeP
    : public KyrSubdInlineArray<KyrSubd3DGraphVolume*, 10, 100, KyrSubdArray3DGraphVolumeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArray3DGraphVolumeP);
};

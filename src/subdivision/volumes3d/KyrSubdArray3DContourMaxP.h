#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubd3DContourMax;

/// Engine typed array of 3D contour maximums (`KyrSubd3DContourMax*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArray3DContourMaxP
    : public KyrSubdInlineArray<KyrSubd3DContourMax*, 10, 100, KyrSubdArray3DContourMaxP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArray3DContourMaxP);
};

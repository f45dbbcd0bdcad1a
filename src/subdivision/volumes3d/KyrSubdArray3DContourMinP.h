#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubd3DContourMin;

/// Engine typed array of 3D contour minimums (`KyrSubd3DContourMin*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArray3DContourMinP
    : public KyrSubdInlineArray<KyrSubd3DContourMin*, 10, 100, KyrSubdArray3DContourMinP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArray3DContourMinP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdContourMin;

/// Engine typed array of `KyrSubdContourMin*`: 10 inline slots, growth limit 100. Copy and
/// assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayContourMinP
    : public KyrSubdInlineArray<KyrSubdContourMin*, 10, 100, KyrSubdArrayContourMinP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayContourMinP);
};

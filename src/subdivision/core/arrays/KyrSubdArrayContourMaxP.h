#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdContourMax;

/// Engine typed array of maximal contours (`KyrSubdContourMax*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayContourMaxP
    : public KyrSubdInlineArray<KyrSubdContourMax*, 10, 100, KyrSubdArrayContourMaxP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayContourMaxP);
};

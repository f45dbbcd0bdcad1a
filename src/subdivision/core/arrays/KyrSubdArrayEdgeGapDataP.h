#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdEdgeGapData;

/// Engine typed array of edge gap records (`KyrSubdEdgeGapData*`): 4 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayEdgeGapDataP
    : public KyrSubdInlineArray<KyrSubdEdgeGapData*, 4, 100, KyrSubdArrayEdgeGapDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayEdgeGapDataP);
};

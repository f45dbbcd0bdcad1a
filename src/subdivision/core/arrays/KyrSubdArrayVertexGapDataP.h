#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdVertexGapData;

/// Engine typed array of vertex gap records (`KyrSubdVertexGapData*`): 4 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVertexGapDataP
    : public KyrSubdInlineArray<KyrSubdVertexGapData*, 4, 100, KyrSubdArrayVertexGapDataP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVertexGapDataP);
};

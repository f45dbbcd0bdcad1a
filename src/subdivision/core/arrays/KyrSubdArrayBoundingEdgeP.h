#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdBoundingEdge;

/// Engine typed array of bounding edges (`KyrSubdBoundingEdge*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayBoundingEdgeP
    : public KyrSubdInlineArray<KyrSubdBoundingEdge*, 10, 100, KyrSubdArrayBoundingEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayBoundingEdgeP);
};

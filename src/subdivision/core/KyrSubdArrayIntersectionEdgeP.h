#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdIntersectionEdge;

/// Engine typed array of intersection edges (`KyrSubdIntersectionEdge*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayIntersectionEdgeP
    : public KyrSubdInlineArray<KyrSubdIntersectionEdge*, 10, 100, KyrSubdArrayIntersectionEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayIntersectionEdgeP);
};

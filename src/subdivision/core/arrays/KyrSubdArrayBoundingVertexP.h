#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdBoundingVertex;

/// Engine typed array of bounding vertices (`KyrSubdBoundingVertex*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayBoundingVertexP
    : public KyrSubdInlineArray<KyrSubdBoundingVertex*, 10, 100, KyrSubdArrayBoundingVertexP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayBoundingVertexP);
};

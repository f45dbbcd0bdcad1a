#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayIntersectionVertexP;

/// Engine typed array of arrays of intersection vertices (`KyrSubdArrayIntersectionVertexP*`): 10
/// inline slots, growth limit 100. Copy and assignment raise the array error (0x20009). It does not
/// own what it points to.
class KyrSubdArrayArrayIntersectionVertexPP
    : public KyrSubdInlineArray<KyrSubdArrayIntersectionVertexP*, 10, 100,
                                KyrSubdArrayArrayIntersectionVertexPP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayIntersectionVertexPP);
};

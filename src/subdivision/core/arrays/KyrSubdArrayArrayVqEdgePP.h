#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayVqEdgeP;

/// Engine typed array of arrays of model edges (`KyrSubdArrayVqEdgeP*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayArrayVqEdgePP
    : public KyrSubdInlineArray<KyrSubdArrayVqEdgeP*, 10, 100, KyrSubdArrayArrayVqEdgePP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayVqEdgePP);
};

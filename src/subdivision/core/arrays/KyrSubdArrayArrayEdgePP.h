#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayEdgeP;

/// Engine typed array of arrays of engine edges (`KyrSubdArrayEdgeP*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayArrayEdgePP
    : public KyrSubdInlineArray<KyrSubdArrayEdgeP*, 10, 100, KyrSubdArrayArrayEdgePP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayEdgePP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayArrayVqEdgePP;

/// Engine typed array of arrays of arrays of model edges (`KyrSubdArrayArrayVqEdgePP*`): 10 inline
/// slots, growth limit 100. Copy and assignment raise the array error (0x20009). It does not own
/// what it points to.
class KyrSubdArrayArrayArrayVqEdgePPP
    : public KyrSubdInlineArray<KyrSubdArrayArrayVqEdgePP*, 10, 100,
                                KyrSubdArrayArrayArrayVqEdgePPP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayArrayVqEdgePPP);
};

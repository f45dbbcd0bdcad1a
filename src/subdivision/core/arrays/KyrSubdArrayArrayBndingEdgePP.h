#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayBoundingEdgeP;

/// Engine typed array of arrays of bounding edges (`KyrSubdArrayBoundingEdgeP*`): 10 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayArrayBndingEdgePP : public KyrSubdInlineArray<KyrSubdArrayBoundingEdgeP*, 10, 100,
                                                                KyrSubdArrayArrayBndingEdgePP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayBndingEdgePP);
};

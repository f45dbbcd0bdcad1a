#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayConfusedEdgeP;

/// Engine typed array of arrays of confused edges (`KyrSubdArrayConfusedEdgeP*`): 10 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayArrayConfusedEdgePP
    : public KyrSubdInlineArray<KyrSubdArrayConfusedEdgeP*, 10, 100,
                                KyrSubdArrayArrayConfusedEdgePP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayConfusedEdgePP);
};

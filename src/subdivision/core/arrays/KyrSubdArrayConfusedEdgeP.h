#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdConfusedEdge;

/// Engine typed array of confused edges (`KyrSubdConfusedEdge*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayConfusedEdgeP
    : public KyrSubdInlineArray<KyrSubdConfusedEdge*, 10, 100, KyrSubdArrayConfusedEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayConfusedEdgeP);
};

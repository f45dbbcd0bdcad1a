#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqEdge;

/// Engine typed array of model edges (`KyrVqEdge*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqEdgeP : public KyrSubdInlineArray<KyrVqEdge*, 10, 100, KyrSubdArrayVqEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqEdgeP);
};

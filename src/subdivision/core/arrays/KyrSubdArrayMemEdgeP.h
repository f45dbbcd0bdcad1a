#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdEdge;

/// Heap-only typed array of engine edges (`KyrSubdEdge*`, limit 100): the buffer is made on the
/// first store; copies are deep, assignment changes nothing. It does not own what it points to.
class KyrSubdArrayMemEdgeP : public KyrSubdMemArray<KyrSubdEdge*, 100, KyrSubdArrayMemEdgeP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMemEdgeP);
};

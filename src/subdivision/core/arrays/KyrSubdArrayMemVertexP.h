#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdVertex;

/// Heap-only typed array of engine vertices (`KyrSubdVertex*`, limit 100): the buffer is made on
/// the first store; copies are deep, assignment changes nothing. It does not own what it points to.
class KyrSubdArrayMemVertexP : public KyrSubdMemArray<KyrSubdVertex*, 100, KyrSubdArrayMemVertexP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayMemVertexP);
};

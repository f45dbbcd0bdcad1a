#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqVertex;

/// Engine typed array of model vertices (`KyrVqVertex*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqVertexP
    : public KyrSubdInlineArray<KyrVqVertex*, 10, 100, KyrSubdArrayVqVertexP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqVertexP);
};

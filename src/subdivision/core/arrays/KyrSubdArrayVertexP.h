#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdVertex;

/// Engine typed array of engine vertices (`KyrSubdVertex*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVertexP : public KyrSubdInlineArray<KyrSubdVertex*, 8, 100, KyrSubdArrayVertexP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVertexP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayFaceP;

/// Engine typed array of arrays of engine faces (`KyrSubdArrayFaceP*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayArrayFacePP
    : public KyrSubdInlineArray<KyrSubdArrayFaceP*, 10, 100, KyrSubdArrayArrayFacePP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayFacePP);
};

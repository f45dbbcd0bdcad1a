#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdIntersectionSkin;

/// Engine typed array of intersection skins (`KyrSubdIntersectionSkin*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayIntersectionSkinP
    : public KyrSubdInlineArray<KyrSubdIntersectionSkin*, 10, 100, KyrSubdArrayIntersectionSkinP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayIntersectionSkinP);
};

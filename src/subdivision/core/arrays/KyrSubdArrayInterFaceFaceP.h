#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdInterFaceFace;

/// Engine typed array of face-face intersections (`KyrSubdInterFaceFace*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayInterFaceFaceP
    : public KyrSubdInlineArray<KyrSubdInterFaceFace*, 10, 100, KyrSubdArrayInterFaceFaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayInterFaceFaceP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdGraphFace;

/// Engine typed array of `KyrSubdGraphFace*`: 10 inline slots, growth limit 100. Copy and
/// assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayGraphFaceP
    : public KyrSubdInlineArray<KyrSubdGraphFace*, 10, 100, KyrSubdArrayGraphFaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayGraphFaceP);
};

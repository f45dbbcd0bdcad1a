#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdBoundingFace;

/// Engine typed array of bounding faces (`KyrSubdBoundingFace*`): 10 inline slots, growth limit
/// 1000. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayBoundingFaceP
    : public KyrSubdInlineArray<KyrSubdBoundingFace*, 10, 1000, KyrSubdArrayBoundingFaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayBoundingFaceP);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator KyrSubdBoundingFace**() { return Data(); }
  /// The same, read only.
  operator KyrSubdBoundingFace* const*() const { return Data(); }
};

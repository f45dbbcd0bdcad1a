#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqFace;

/// Engine typed array of model faces (`KyrVqFace*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqFaceP : public KyrSubdInlineArray<KyrVqFace*, 10, 100, KyrSubdArrayVqFaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqFaceP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubd3DBar;

/// Engine typed array of 3D bars (`KyrSubd3DBar*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArray3DBarP : public KyrSubdInlineArray<KyrSubd3DBar*, 10, 100, KyrSubdArray3DBarP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArray3DBarP);
};

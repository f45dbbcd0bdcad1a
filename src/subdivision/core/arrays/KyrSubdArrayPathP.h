#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdPath;

/// Engine typed array of paths (`KyrSubdPath*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayPathP : public KyrSubdInlineArray<KyrSubdPath*, 10, 100, KyrSubdArrayPathP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayPathP);
};

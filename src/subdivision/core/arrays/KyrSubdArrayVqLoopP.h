#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqLoop;

/// Engine typed array of model loops (`KyrVqLoop*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqLoopP : public KyrSubdInlineArray<KyrVqLoop*, 10, 100, KyrSubdArrayVqLoopP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqLoopP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdBar;

/// Engine typed array of bars (`KyrSubdBar*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayBarP : public KyrSubdInlineArray<KyrSubdBar*, 10, 100, KyrSubdArrayBarP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayBarP);
};

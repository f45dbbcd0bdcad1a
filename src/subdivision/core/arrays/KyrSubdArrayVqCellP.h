#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqCell;

/// Engine typed array of model cells (`KyrVqCell*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqCellP : public KyrSubdInlineArray<KyrVqCell*, 8, 100, KyrSubdArrayVqCellP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqCellP);
};

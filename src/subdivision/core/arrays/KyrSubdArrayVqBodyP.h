#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqBody;

/// Engine typed array of model bodies (`KyrVqBody*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqBodyP : public KyrSubdInlineArray<KyrVqBody*, 10, 100, KyrSubdArrayVqBodyP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqBodyP);
};

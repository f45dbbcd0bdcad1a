#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrOrxObject;

/// Engine typed array of modeler objects (`KyrOrxObject*`): 4 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayOrxObjectP
    : public KyrSubdInlineArray<KyrOrxObject*, 4, 100, KyrSubdArrayOrxObjectP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayOrxObjectP);
};

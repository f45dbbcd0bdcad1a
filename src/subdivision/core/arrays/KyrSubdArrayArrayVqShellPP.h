#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayVqShellP;

/// Engine typed array of arrays of model shells (`KyrSubdArrayVqShellP*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayArrayVqShellPP
    : public KyrSubdInlineArray<KyrSubdArrayVqShellP*, 10, 100, KyrSubdArrayArrayVqShellPP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayVqShellPP);
};

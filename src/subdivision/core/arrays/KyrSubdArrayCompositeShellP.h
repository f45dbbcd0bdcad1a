#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdCompositeShell;

/// Engine typed array of composite shells (`KyrSubdCompositeShell*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayCompositeShellP
    : public KyrSubdInlineArray<KyrSubdCompositeShell*, 10, 100, KyrSubdArrayCompositeShellP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayCompositeShellP);
};

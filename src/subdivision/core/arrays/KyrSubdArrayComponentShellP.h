#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdComponentShell;

/// Engine typed array of component shells (`KyrSubdComponentShell*`): 10 inline slots, growth limit
/// 100. Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayComponentShellP
    : public KyrSubdInlineArray<KyrSubdComponentShell*, 10, 100, KyrSubdArrayComponentShellP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayComponentShellP);
};

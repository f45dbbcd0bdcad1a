#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqShell;

/// Engine typed array of model shells (`KyrVqShell*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqShellP : public KyrSubdInlineArray<KyrVqShell*, 10, 100, KyrSubdArrayVqShellP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqShellP);
};

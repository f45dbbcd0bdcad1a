#pragma once

#include "KyrSubdArrayTemplate.h"
#include "KyrSubdTypes.h"

/// Engine typed array of engine booleans (`KyrSubdBoolean`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009).
class KyrSubdArrayBoolean
    : public KyrSubdInlineArray<KyrSubdBoolean, 10, 100, KyrSubdArrayBoolean> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayBoolean);
};

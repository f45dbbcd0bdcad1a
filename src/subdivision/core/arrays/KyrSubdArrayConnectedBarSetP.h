#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdConnectedBarSet;

/// Engine typed array of `KyrSubdConnectedBarSet*`: 10 inline slots, growth limit 100. Copy and
/// assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayConnectedBarSetP
    : public KyrSubdInlineArray<KyrSubdConnectedBarSet*, 10, 100, KyrSubdArrayConnectedBarSetP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayConnectedBarSetP);
};

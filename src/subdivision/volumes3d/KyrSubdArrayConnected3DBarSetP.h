#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdConnected3DBarSet;

/// Engine typed array of connected 3D bar sets (`KyrSubdConnected3DBarSet*`): 10 inline slots,
/// growth limit 100. Copy and assignment raise the array error (0x20009). It does not own what
/// it points to.
class KyrSubdArrayConnected3DBarSetP
    : public KyrSubdInlineArray<KyrSubdConnected3DBarSet*, 10, 100,
                                KyrSubdArrayConnected3DBarSetP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayConnected3DBarSetP);
};

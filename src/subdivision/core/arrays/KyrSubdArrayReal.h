#pragma once

#include "KyrSubdArrayTemplate.h"

/// Engine typed array of reals (`double`): 5 inline slots, growth limit 5.
/// Copy and assignment raise the array error (0x20009).
class KyrSubdArrayReal : public KyrSubdInlineArray<double, 5, 5, KyrSubdArrayReal> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayReal);
};

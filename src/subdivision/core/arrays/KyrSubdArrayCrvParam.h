#pragma once

#include "KyrCrvParam.h"
#include "KyrSubdArrayTemplate.h"

/// Engine typed array of curve parameters: 5 inline slots, growth limit 5.
/// Copy and assignment raise the array error (0x20009).
class KyrSubdArrayCrvParam : public KyrSubdInlineArray<KyrCrvParam, 5, 5, KyrSubdArrayCrvParam> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayCrvParam);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrCurve;

/// Engine typed array of curves (`KyrCurve*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayCurveP : public KyrSubdInlineArray<KyrCurve*, 8, 100, KyrSubdArrayCurveP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayCurveP);
};

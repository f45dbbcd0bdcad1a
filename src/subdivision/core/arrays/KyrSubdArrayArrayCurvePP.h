#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdArrayCurveP;

/// Engine typed array of arrays of curves (`KyrSubdArrayCurveP*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it
/// points to.
class KyrSubdArrayArrayCurvePP
    : public KyrSubdInlineArray<KyrSubdArrayCurveP*, 10, 100, KyrSubdArrayArrayCurvePP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayArrayCurvePP);
};

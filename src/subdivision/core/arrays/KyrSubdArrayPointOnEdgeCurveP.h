#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrPointOnEdgeCurve;

/// Engine typed array of points on edge curves (`KyrPointOnEdgeCurve*`): 10 inline slots, growth
/// limit 100. Copy and assignment raise the array error (0x20009). It does not own what it points
/// to.
class KyrSubdArrayPointOnEdgeCurveP
    : public KyrSubdInlineArray<KyrPointOnEdgeCurve*, 10, 100, KyrSubdArrayPointOnEdgeCurveP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayPointOnEdgeCurveP);
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubdEdgeCurve;

/// Engine typed array of edge curves (`KyrSubdEdgeCurve*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayEdgeCurveP
    : public KyrSubdInlineArray<KyrSubdEdgeCurve*, 10, 100, KyrSubdArrayEdgeCurveP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayEdgeCurveP);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator KyrSubdEdgeCurve**() { return Data(); }
  /// The same, read only.
  operator KyrSubdEdgeCurve* const*() const { return Data(); }
};

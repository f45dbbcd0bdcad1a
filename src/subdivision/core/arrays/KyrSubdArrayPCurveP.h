#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrPCurve;

/// Engine typed array of p-curves (`KyrPCurve*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayPCurveP : public KyrSubdInlineArray<KyrPCurve*, 8, 100, KyrSubdArrayPCurveP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayPCurveP);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator KyrPCurve**() { return Data(); }
  /// The same, read only.
  operator KyrPCurve* const*() const { return Data(); }
};

#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSurface;

/// Engine typed array of surfaces (`KyrSurface*`): 8 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArraySurfaceP : public KyrSubdInlineArray<KyrSurface*, 8, 100, KyrSubdArraySurfaceP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArraySurfaceP);
  /// The address of the first element (heap buffer if any, else the inline block).
  operator KyrSurface**() { return Data(); }
  /// The same, read only.
  operator KyrSurface* const*() const { return Data(); }
};

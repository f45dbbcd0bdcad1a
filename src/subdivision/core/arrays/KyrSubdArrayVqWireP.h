#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqWire;

/// Engine typed array of model wires (`KyrVqWire*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqWireP : public KyrSubdInlineArray<KyrVqWire*, 10, 100, KyrSubdArrayVqWireP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqWireP);
};

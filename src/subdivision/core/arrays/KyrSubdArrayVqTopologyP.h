#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrVqTopology;

/// Engine typed array of model topologies (`KyrVqTopology*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArrayVqTopologyP
    : public KyrSubdInlineArray<KyrVqTopology*, 10, 100, KyrSubdArrayVqTopologyP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArrayVqTopologyP);
};

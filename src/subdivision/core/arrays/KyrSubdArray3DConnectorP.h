#pragma once

#include "KyrSubdArrayTemplate.h"

class KyrSubd3DConnector;

/// Engine typed array of 3D connectors (`KyrSubd3DConnector*`): 10 inline slots, growth limit 100.
/// Copy and assignment raise the array error (0x20009). It does not own what it points to.
class KyrSubdArray3DConnectorP
    : public KyrSubdInlineArray<KyrSubd3DConnector*, 10, 100, KyrSubdArray3DConnectorP> {
  KYR_SUBD_ARRAY_CLASS_MEMBERS(KyrSubdArray3DConnectorP);
};
